#pragma once

#include <QWidget>

// Whether the control shows once its window shows: its own state, whatever its
// window's is at the moment.
inline bool visible(QWidget *w)
{
    return w->isVisibleTo(w->window());
}
