/*
 * Creates the four radio buttons that a derived dialog describes in its Texts and keeps each one's
 * filter. Before each query, readFilter copies the checked button's filter into m_filter, which
 * countStatement and listStatement append to their fixed heads.
 */
#include "practice/FourChoiceDialog.h"

#include <QRadioButton>

FourChoiceDialog::FourChoiceDialog(const QString &name, const Texts &texts, QWidget *parent)
    : PracticeDialog(name, QString::fromUtf8(texts.caption), texts.clientSize.width(), texts.clientSize.height(),
                     parent),
      m_caption(QString::fromUtf8(texts.caption)), m_countHead(texts.countHead), m_listHead(texts.listHead)
{
    setIconFromResource(QStringLiteral(":/tessovar/car48.png"));
    // Pointers to the members let the loop store button i in rbtn1 to rbtn4 by index; choices
    // always has four entries, matching this array.
    QRadioButton **buttons[] = {&rbtn1, &rbtn2, &rbtn3, &rbtn4};
    for (std::size_t i = 0; i < texts.choices.size(); ++i) {
        const Choice &choice = texts.choices[i];
        auto *button = new QRadioButton(QString::fromUtf8(choice.caption), this);
        button->setObjectName(QStringLiteral("rbtn%1").arg(i + 1));
        button->setGeometry(choice.place);
        *buttons[i] = button;
        m_filters[i] = choice.filter;
    }
    // Checking the first button at creation means readFilter finds a checked button from the
    // start.
    rbtn1->setChecked(true);
}

FourChoiceDialog::~FourChoiceDialog() = default;

QString FourChoiceDialog::testTypePrefix() const
{
    return m_caption;
}

void FourChoiceDialog::readFilter()
{
    // Tested in order; exactly one is checked, so the filter is the checked one's.
    const QRadioButton *buttons[] = {rbtn1, rbtn2, rbtn3, rbtn4};
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
        if (buttons[i]->isChecked()) {
            // When no button is checked, m_filter keeps whatever value it had before.
            m_filter = m_filters[i];
        }
    }
}

QString FourChoiceDialog::countStatement() const
{
    return m_countHead + m_filter;
}

QString FourChoiceDialog::listStatement() const
{
    return m_listHead + m_filter;
}
