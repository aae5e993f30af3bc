#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

// Whether the control shows once its window shows: its own state, whatever its
// window's is at the moment.
inline bool visible(QWidget *w)
{
    return w->isVisibleTo(w->window());
}

// What a window shows, control by control, one line each: its name, whether it
// shows, its place and size, its caption or text, its picture, a check box's tick,
// a list's choice, and a grid's cells and selected cell.
QStringList ScreenState(QWidget *window);

// The lines in which two screen states differ, for a failure message.
std::string ScreenDifference(const QStringList &before, const QStringList &after);
