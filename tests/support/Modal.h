#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Queues an action for the next modal window or message box that opens: the
// action gets the window once it is the active modal widget. Call it before the
// click that opens the window.
void whenModal(std::function<void(QWidget *)> action);

// Queues closing the next message box that opens and gives back its text (with
// line breaks as "\n") through the pointer; the box's object name too, if wanted.
void closeNextMessageBox(QString *text, QString *objectName = nullptr);
