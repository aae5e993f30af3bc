/*
 * Shows its caption as plain text, with carriage returns turned into line breaks, and keeps the
 * caption as set. With auto-size on, it sizes itself to the text once polished. A left-button
 * release inside it emits clicked.
 */
#include "platform/Label.h"

#include <QMouseEvent>

Label::Label(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCaption(caption);
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = caption;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
    sizeIfPolished();
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    sizeIfPolished();
}

void Label::sizeIfPolished()
{
    // Before the first polish, the font and style are not final, so sizing waits; event() sizes
    // the label at polish.
    if (m_autoSize && testAttribute(Qt::WA_WState_Polished)) {
        adjustSize();
    }
}

bool Label::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish && m_autoSize) {
        adjustSize();
    }
    return handled;
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
