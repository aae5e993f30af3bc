#include "platform/Anchors.h"

#include <QWidget>

void Anchors::add(QWidget *control, int sides)
{
    m_entries.push_back({control, sides});
}

void Anchors::apply(const QSize &oldSize, const QSize &newSize) const
{
    if (!oldSize.isValid() || oldSize == newSize) {
        return;
    }
    const int dw = newSize.width() - oldSize.width();
    const int dh = newSize.height() - oldSize.height();
    for (const Entry &e : m_entries) {
        QRect r = e.control->geometry();
        if ((e.sides & Right) && (e.sides & Left)) {
            r.setWidth(r.width() + dw);
        } else if (e.sides & Right) {
            r.moveLeft(r.left() + dw);
        }
        if ((e.sides & Bottom) && (e.sides & Top)) {
            r.setHeight(r.height() + dh);
        } else if (e.sides & Bottom) {
            r.moveTop(r.top() + dh);
        }
        e.control->setGeometry(r);
    }
}
