#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Queues an action for the next modal window or message box that opens: the
// action gets the window once it is the active modal widget. Call it before the
// click that opens the window.
void whenModal(std::function<void(QWidget *)> action);

// Queues closing the next message box that opens and gives back its text (with
// line breaks as "\n") through the pointer; the box's object name too, if wanted.
void closeNextMessageBox(QString *text, QString *objectName = nullptr);

// Closes whatever modal window opens while it lives and keeps what it saw (a
// message box as "caption: text", another window by its class), so an unexpected
// box or dialog fails the test instead of blocking it.
class ModalWatch
{
  public:
    ModalWatch();
    QStringList seen;
    // Leaves modal windows other than message boxes to the test.
    bool messageBoxesOnly = false;

  private:
    void poll();
    QTimer m_timer;
};
