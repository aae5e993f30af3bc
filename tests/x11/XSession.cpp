/*
 * Wraps one Xlib display connection so tests can observe and drive a window manager. It reads what
 * the manager publishes: EWMH properties on the root and client windows, ICCCM hints, and the
 * reparenting tree. It drives the session by faking input through XTest and by sending client
 * messages to the root window. The constructor installs an error handler that ignores X errors, so
 * reading a window that has vanished gives an empty list, false or nullopt instead of aborting.
 * Every request method flushes without waiting, and sync() blocks until the server has processed
 * everything sent so far.
 */
#include "x11/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>
#include <stdexcept>

namespace
{

// Lets unique_ptr release Xlib-allocated buffers; the null check skips XFree when the server
// returned no data.
struct XFreeDeleter {
    void operator()(void *p) const
    {
        if (p) {
            XFree(p);
        }
    }
};

// Every read of a window that may be gone meanwhile is one that may fail: the
// failure reads as "nothing" instead of ending the test program.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// One 32-bit property as a list of longs, or nothing.
std::vector<unsigned long> longsOf(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // Reads up to 1024 32-bit items from offset 0 without deleting the property, and anything past
    // that is dropped. A type mismatch still succeeds but reports the real type, so the checks
    // below are needed.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                           &data) != Success) {
        return {};
    }
    // Ownership is taken before the checks so the buffer is freed on every later return path.
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (actualType != type || format != 32 || !data) {
        return {};
    }
    // For format 32, Xlib stores each item as a C long, so one element per unsigned long is
    // correct even on 64-bit hosts; count is the number of items.
    const auto *values = reinterpret_cast<const unsigned long *>(data);
    return {values, values + count};
}

} // namespace

XSession::XSession()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        throw std::runtime_error("no X display");
    }
    // The handler is process-wide and is set only once the display has opened.
    XSetErrorHandler(ignoreErrors);
}

XSession::~XSession()
{
    // m_display is never null here, because the constructor throws otherwise.
    XCloseDisplay(m_display);
}

unsigned long XSession::atom(const char *name) const
{
    return XInternAtom(m_display, name, False);
}

bool XSession::windowManagerRunning() const
{
    // A nonzero window id in this root property is taken as proof that an EWMH manager is present;
    // the named window itself is not inspected.
    const auto check = longsOf(m_display, DefaultRootWindow(m_display), atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    return !check.empty() && check.front() != 0;
}

std::optional<XSession::Id> XSession::transientFor(Id window) const
{
    Window owner = None;
    // Both a missing hint and a hint naming None count as not transient.
    if (!XGetTransientForHint(m_display, window, &owner) || owner == None) {
        return std::nullopt;
    }
    return owner;
}

bool XSession::isViewable(Id window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

bool XSession::isIconic(Id window) const
{
    // WM_STATE uses its own atom as the property type, so the same atom serves as both arguments.
    const Atom wmState = atom("WM_STATE");
    const auto state = longsOf(m_display, window, wmState, wmState);
    return !state.empty() && state.front() == IconicState;
}

bool XSession::hasNetState(Id window, const char *state) const
{
    const Atom wanted = atom(state);
    for (unsigned long a : longsOf(m_display, window, atom("_NET_WM_STATE"), XA_ATOM)) {
        if (a == wanted) {
            return true;
        }
    }
    return false;
}

bool XSession::isMaximised(Id window) const
{
    // Both axes must be set; a window maximised only horizontally reports false.
    return hasNetState(window, "_NET_WM_STATE_MAXIMIZED_VERT") && hasNetState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

QRect XSession::clientGeometry(Id window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes)) {
        return {};
    }
    int x = 0;
    int y = 0;
    Window child = None;
    // Translating the client's origin to root coordinates gives its absolute position even inside
    // a frame, whereas attributes.x and y are relative to the parent.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::optional<QRect> XSession::frameGeometry(Id window) const
{
    const Window root = DefaultRootWindow(m_display);
    Window current = window;
    // Walks up the parents until the next one is the root; the last window reached is the
    // top-level frame.
    for (;;) {
        Window rootReturn = None;
        Window parent = None;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, current, &rootReturn, &parent, &children, &count)) {
            return std::nullopt;
        }
        XFree(children);
        if (parent == root || parent == None) {
            break;
        }
        current = parent;
    }
    // If the window's own parent is the root, the loop never moved and there is no frame.
    if (current == window) {
        return std::nullopt; // not reparented: no frame yet
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, current, &attributes)) {
        return std::nullopt;
    }
    // Width and height exclude the border, so both sides are added: an 800x600 frame with border 1
    // gives 802x602. x and y are root-relative because the frame's parent is the root.
    const int border = attributes.border_width;
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
}

std::optional<QMargins> XSession::frameExtents(Id window) const
{
    const auto extents = longsOf(m_display, window, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (extents.size() != 4) {
        return std::nullopt;
    }
    // The property order is left, right, top, bottom, while QMargins takes left, top, right,
    // bottom, hence indices 0, 2, 1, 3.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

std::vector<XSession::Id> XSession::stacking() const
{
    return longsOf(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
}

std::optional<QSize> XSession::minimumSize(Id window) const
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied) || !(hints.flags & PMinSize)) {
        return std::nullopt;
    }
    return QSize(hints.min_width, hints.min_height);
}

std::optional<XSession::Id> XSession::activeWindow() const
{
    const auto active = longsOf(m_display, DefaultRootWindow(m_display), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    if (active.empty() || active.front() == None) {
        return std::nullopt;
    }
    return active.front();
}

std::optional<XSession::Id> XSession::topmostAt(const QPoint &global) const
{
    const auto stack = stacking();
    // Walks the stacking list from the end so the window on top is tested first; unmapped windows
    // and windows without a frame are skipped.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!isViewable(*it)) {
            continue;
        }
        if (const auto frame = frameGeometry(*it); frame && frame->contains(global)) {
            return *it;
        }
    }
    return std::nullopt;
}

std::optional<XSession::Id> XSession::inputFocus() const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // PointerRoot means focus follows the pointer, so no single window holds it.
    if (focus == None || focus == PointerRoot) {
        return std::nullopt;
    }
    return focus;
}

void XSession::sync()
{
    XSync(m_display, False);
}

void XSession::typeKey(unsigned long keysym, bool shift)
{
    const KeyCode key = XKeysymToKeycode(m_display, keysym);
    const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
    // Shift is pressed before the key and released after it, so the key arrives shifted.
    if (shift) {
        XTestFakeKeyEvent(m_display, shiftKey, True, CurrentTime);
    }
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    if (shift) {
        XTestFakeKeyEvent(m_display, shiftKey, False, CurrentTime);
    }
    XFlush(m_display);
}

void XSession::click(const QPoint &global)
{
    // Screen -1 moves the pointer on its current screen; the click uses button 1.
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void XSession::sendToRoot(Id window, const char *type, long l0, long l1, long l2, long l3)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    // The target window travels in the event, but it is delivered to the root with the
    // substructure masks, where the window manager listens.
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(m_display);
}

// The source indication 2 says a pager or the user asked, which window managers obey.
void XSession::requestClose(Id window)
{
    sendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

void XSession::requestMinimise(Id window)
{
    // ICCCM asks for iconification with this message carrying IconicState.
    sendToRoot(window, "WM_CHANGE_STATE", IconicState);
}

void XSession::requestActivate(Id window)
{
    // The source indication 2 comes first, then the timestamp.
    sendToRoot(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void XSession::requestMaximised(Id window, bool on)
{
    // Action 1 adds and 0 removes; both maximise atoms travel in one message, with source 2 last.
    sendToRoot(window, "_NET_WM_STATE", on ? 1 : 0, static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_VERT")),
               static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_HORZ")), 2);
}

void XSession::requestResize(Id window, const QSize &size)
{
    // Resizes the client directly rather than by message, so the size is a client-area size, not a
    // frame size.
    XResizeWindow(m_display, window, static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height()));
    XFlush(m_display);
}

// Flag layout: bits 8 and 9 mark x and y as present, bits 12 to 15 hold the source, and the low
// byte holds the gravity. Here that is 256 + 512 + 8192 + 1 = 0x2301. The coordinates are for the
// frame.
void XSession::requestMove(Id window, const QPoint &frameAt)
{
    // _NET_MOVERESIZE_WINDOW with x and y only, from a pager (source 2), north-west gravity.
    sendToRoot(window, "_NET_MOVERESIZE_WINDOW", (1 << 8) | (1 << 9) | (2 << 12) | NorthWestGravity, frameAt.x(),
               frameAt.y());
}
