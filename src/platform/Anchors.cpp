/*
 * Remembers each anchored control with the client size its place was laid out for; on each resize
 * it moves or stretches the control by the change since that size, then stores the new size.
 */
#include "platform/Anchors.h"

#include <QWidget>

void Anchors::add(QWidget *control, int sides, const QSize &clientSize)
{
    m_entries.push_back({control, sides, clientSize});
}

void Anchors::apply(const QSize &newSize)
{
    for (Entry &e : m_entries) {
        // A size that is not valid only takes the new one, without moving the control.
        if (!e.followed.isValid() || e.followed == newSize) {
            e.followed = newSize;
            continue;
        }
        const int dw = newSize.width() - e.followed.width();
        const int dh = newSize.height() - e.followed.height();
        e.followed = newSize;
        QRect r = e.control->geometry();
        // Width 400 to 460 gives dw 60: a control anchored left and right widens by 60, one
        // anchored right only moves 60 right.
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
