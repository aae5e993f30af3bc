#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// What the X server and the window manager say about the program's windows, read
// over a connection of the test's own, and the learner's hand on the real pointer
// (XTEST): the program's own figures are never the measure here.
class XSession
{
  public:
    using Id = unsigned long;

    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Whether a window manager has announced itself on the screen.
    bool windowManagerRunning() const;

    // The window the client window is transient for (WM_TRANSIENT_FOR), if any.
    std::optional<Id> transientFor(Id window) const;
    // Mapped and viewable on screen.
    bool isViewable(Id window) const;
    // ICCCM state: iconic (minimised) or not.
    bool isIconic(Id window) const;
    bool hasNetState(Id window, const char *state) const;
    bool isMaximised(Id window) const;
    // The client area in root coordinates.
    QRect clientGeometry(Id window) const;
    // The window manager's frame around the client (its top-level ancestor), in
    // root coordinates, borders included; nothing while the window is not framed.
    std::optional<QRect> frameGeometry(Id window) const;
    // _NET_FRAME_EXTENTS as left, top, right, bottom.
    std::optional<QMargins> frameExtents(Id window) const;
    // The program's managed windows, bottom to top, as the window manager stacks them.
    std::vector<Id> stacking() const;
    // WM_NORMAL_HINTS minimum size, if set.
    std::optional<QSize> minimumSize(Id window) const;
    // The window the window manager reports active (_NET_ACTIVE_WINDOW), if any.
    std::optional<Id> activeWindow() const;
    // The topmost managed window on screen whose frame holds the point of the
    // screen: the one a click there reaches.
    std::optional<Id> topmostAt(const QPoint &global) const;
    // The window that has the X input focus, if any.
    std::optional<Id> inputFocus() const;
    // A round trip to the server: whatever this session has asked is done.
    void sync();

    // A press and release of the left button at a point of the screen.
    void click(const QPoint &global);
    // A press and release of a key (an X keysym), with Shift held if asked.
    void typeKey(unsigned long keysym, bool shift = false);
    // What a title-bar button asks of the window manager.
    void requestClose(Id window);
    void requestMinimise(Id window);
    void requestActivate(Id window);
    void requestMaximised(Id window, bool on);
    // A client asking the window manager for a new size.
    void requestResize(Id window, const QSize &size);
    // A client asking the window manager to move its frame to a point of the screen.
    void requestMove(Id window, const QPoint &frameAt);

  private:
    unsigned long atom(const char *name) const;
    void sendToRoot(Id window, const char *type, long l0, long l1 = 0, long l2 = 0, long l3 = 0);

    struct _XDisplay *m_display = nullptr;
};
