// The four-choice form of the chapter and the special-topic practice dialogs.
#pragma once

#include "practice/PracticeDialog.h"

#include <QRect>

#include <array>

class QRadioButton;

// A practice dialog whose subset is one of four, chosen with radio buttons (the first
// checked at creation). The checked button's filter ends both of its statements: the
// count statement and the list statement are each a fixed head and the filter.
class FourChoiceDialog : public PracticeDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FourChoiceDialog)
  public:
    ~FourChoiceDialog() override;

    QRadioButton *rbtn1;
    QRadioButton *rbtn2;
    QRadioButton *rbtn3;
    QRadioButton *rbtn4;

    // One radio button: its caption, its place in the client area and its filter.
    struct Choice {
        const char *caption;
        QRect place;
        QString filter;
    };
    // The texts of one dialog; its caption is also the head of its Mode caption.
    struct Texts {
        const char *caption;
        QSize clientSize;
        std::array<Choice, 4> choices;
        QString countHead;
        QString listHead;
    };

  protected:
    FourChoiceDialog(const QString &name, const Texts &texts, QWidget *parent);

    QString testTypePrefix() const override;
    void readFilter() override;
    QString countStatement() const override;
    QString listStatement() const override;

  private:
    QString m_caption;
    std::array<QString, 4> m_filters;
    QString m_countHead;
    QString m_listHead;
    // The filter of the checked radio button, read at each click.
    QString m_filter;
};
