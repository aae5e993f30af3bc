#pragma once

#include "platform/Anchors.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class QWindow;

// A top-level window as the layouts describe one: a client size, a frame with its
// border icons, centred on the screen's work area at its first showing, shown
// without blocking or modally, and only hidden when closed. Windows are made once
// at start-up and live until the program ends.
//
// Every window but the main one belongs to the window that shows it (its
// transient owner): the window manager keeps it above its owner, gives it no task
// bar entry of its own and minimises it only together with its owner.
class Form : public QWidget
{
    Q_OBJECT
  public:
    enum class Border { Sizeable, Single, Dialog };
    enum BorderIcon { SystemMenu = 1, Minimize = 2, Maximize = 4 };

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // The window's frame: its border style and the icons of its title bar.
    void setBorder(Border border, int borderIcons);
    // The size of the client area. A single frame that can be maximised never
    // becomes smaller than this.
    void setClientSize(int width, int height);
    void setProgramIcon();
    void setIconFromResource(const QString &resource);

    // Shows the window and runs a nested message loop until it is hidden again;
    // timers of every window go on ticking meanwhile.
    void showModal();
    bool isShownModally() const
    {
        return m_modalDepth > 0;
    }

    // The window's outer size: client area, frame and caption bar.
    QSize outerSize() const;
    // Keeps a control at its distances from the given edges when the window changes size.
    void setAnchors(QWidget *control, int sides)
    {
        m_anchors.add(control, sides, size());
    }
    // Sets the outer size. Where the window system has not framed the window yet,
    // the frame is taken from its last showing or a typical one is assumed, and
    // the size is set again as soon as the real frame is known.
    void setOuterSize(int width, int height);

    // The window that a window shown now belongs to: the innermost window shown
    // modally, else the main window.
    static Form *currentOwner();
    // The window in front of an owner: a window it owns that is open without
    // blocking (the picture viewer), else the owner itself. A modal window or a
    // message box shown over the owner belongs to it, so that it stays above it.
    static QWindow *frontWindow(QWindow *owner);
    // Brings back the window and its owners where they are minimised, so that
    // a box shown now comes over them and not alone.
    static void restoreOwners(QWindow *window);
    // What the window manager's restacking and framing mean for the windows.
    static void keepOwnedWindowsInFront();
    static void windowFramed(WId id);

    void setVisible(bool visible) override;

  signals:
    void hidden();

  protected:
    // The window's show and resize handlers; they run inside the application's
    // error box guard, so an exception ends the handler and is shown.
    virtual void FormShow() {}
    virtual void FormResize() {}

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QMargins frameMargins() const;
    // The frame the window system reports for the window on screen, when it is
    // one a frame can be.
    std::optional<QMargins> reportedFrame() const;
    // Sizes again what was sized against an assumed frame, once the real one is known.
    void followFrame();
    void takeOwner();
    // The window this one belongs to: the innermost other window shown modally
    // beneath it, else the main window.
    static Form *ownerBelow(const Form *form);
    // Hands on what this window owns as it leaves the screen.
    void passOwnedWindows();
    void watchWindow();

    Anchors m_anchors;
    bool m_placed = false;
    int m_modalDepth = 0;
    bool m_reshowing = false;
    mutable std::optional<QMargins> m_knownFrame;
    // An outer size asked for before the frame was known, and the frame it assumed.
    std::optional<QSize> m_pendingOuter;
    QMargins m_pendingFrame;
    // The frame the resize handler last saw.
    std::optional<QMargins> m_resizeFrame;
    QPointer<QWindow> m_watched;
};
