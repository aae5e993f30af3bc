#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Queues an action for the next modal window or message box that opens: the
// action gets the window once it is the active modal widget. Call it before the
// click that opens the window.
void whenModal(std::function<void(QWidget *)> action);

// Runs the action once that window is the active modal window. A window that never
// comes fails the test and closes whatever is modal, so that no test hangs.
void whenModalWindow(QWidget *window, std::function<void()> action);

// Hides every modal window: the way out when a step never came.
void closeEveryModal();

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
    ~ModalWatch();
    QStringList seen;
    // Leaves modal windows other than message boxes to the test.
    bool messageBoxesOnly = false;

  private:
    void poll();
    QTimer m_timer;
};

// The modal guard. Every test program's main runs it through each test: a modal
// window or message box that nobody waits for and that stays open fails the test
// with its caption and text, and the guard closes it, so that the test goes on
// instead of hanging in the window's loop until the runner's time-out. It watches
// from inside every loop, nested modal loops included. When a test ends, a modal
// window still on screen fails it the same way.
//
// A step that expects a modal window claims it for as long as it waits for it or
// handles it; the helpers above and the exam helpers do so themselves.
class ModalClaim
{
  public:
    enum class What { Any, MessageBoxes, Window };
    // Any: whichever modal window is in front; Window: that window alone.
    explicit ModalClaim(What what, const QWidget *window = nullptr);
    ~ModalClaim();
    Q_DISABLE_COPY_MOVE(ModalClaim)

    bool covers(const QWidget *modal) const;

  private:
    What m_what;
    QPointer<const QWidget> m_window;
    int m_test;
};

// How long a modal window may stay open unclaimed before the guard steps in: time
// enough for a step that closes it from a queued call, short against any time-out.
constexpr int kModalGraceMs = 2000;

// Starts and ends the guard around every test; the shared main installs it.
void installModalGuard();

// While it lives, the guard's reports land here instead of failing the test, so
// that the guard itself can be tested.
class ModalGuardReports
{
  public:
    ModalGuardReports();
    ~ModalGuardReports();
    Q_DISABLE_COPY_MOVE(ModalGuardReports)
    QStringList reports;
};

// What the guard says of a modal window: a message box as its caption and text,
// another window by its class and caption.
QString describeModal(const QWidget *modal);
