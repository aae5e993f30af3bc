/*
 * Talks to the X server through the connection that Qt's X11 native interface exposes; with no
 * such connection every entry point returns early or returns nothing. Anonymous helpers intern and
 * cache atoms, read 32-bit properties into vectors, and free every reply through Reply. The public
 * functions read or write window-manager properties on a QWindow's native id. frameExtents and
 * isMinimised answer only when managedState finds a WM_STATE of 1 or 3. watch installs one static
 * native event filter that turns property-change events into queued callbacks.
 */
#include "platform/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{

// xcb hands out replies allocated with malloc, which must be released with free; Reply frees them
// on every return path, including the early ones.
struct FreeDeleter {
    void operator()(void *p) const
    {
        std::free(p);
    }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t *connection()
{
    // qGuiApp is null before the application object exists, and the native interface is null off
    // X11; either case gives a null connection.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Takes the first screen's root; a setup that lists no screens gives XCB_WINDOW_NONE.
    return screens.rem ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The cache lasts for the process and is keyed by name. A failed intern is cached too, as
    // XCB_ATOM_NONE, so that name is not requested again.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto it = known.constFind(key); it != known.constEnd()) {
        return *it;
    }
    // With only_if_exists at 0 the server creates a missing atom, and the reply call blocks until
    // it answers.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(key.size()), name), nullptr));
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    known.insert(key, value);
    return value;
}

// One 32-bit property as a list, or nothing.
std::vector<uint32_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // Reads from offset 0 and at most 1024 32-bit units without deleting anything, so a longer
    // value is cut short.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
    // A missing property, a different type or a format other than 32 bits all give an empty
    // vector.
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the element count: 16 bytes give four
    // values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t idOf(const QWindow *window)
{
    // Calling winId on a window with no platform handle would create one, so the handle is checked
    // first and such a window gets no id.
    return window && window->handle() ? static_cast<xcb_window_t>(window->winId()) : xcb_window_t(XCB_WINDOW_NONE);
}

bool isMapped(xcb_connection_t *c, xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Both viewable and unviewable windows count as mapped; a failed request counts as unmapped.
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

// The ICCCM state the window manager keeps on a window it manages: 1 normal, 3 minimised.
std::optional<uint32_t> managedState(xcb_connection_t *c, xcb_window_t window)
{
    // The WM_STATE property has the WM_STATE atom as its type, so the same atom is passed for both
    // name and type.
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const auto state = property(c, window, wmState, wmState);
    // Any other first value, such as 0, counts the same as having no state.
    if (state.empty() || (state.front() != 1 && state.front() != 3)) {
        return std::nullopt;
    }
    return state.front();
}

class Watcher final : public QAbstractNativeEventFilter
{
  public:
    std::function<void()> restacked;
    std::function<void(WId)> framed;

    // Returns false on every path, so Qt still handles each event that passes through here.
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks events that another client sent; masking it off lets those events
        // match as well.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        xcb_connection_t *c = connection();
        if (!c) {
            return false;
        }
        // atom() runs for each event, but after the first lookup each name is served from the
        // cache.
        if (notify->atom == atom(c, "_NET_CLIENT_LIST_STACKING")) {
            // Many restackings come as one: the windows are looked at once they are done.
            if (!m_restackQueued && restacked) {
                // The flag is cleared only inside the queued call, so any further events that
                // arrive before the event loop runs it queue nothing more.
                m_restackQueued = true;
                QMetaObject::invokeMethod(
                    qGuiApp,
                    [this] {
                        m_restackQueued = false;
                        restacked();
                    },
                    Qt::QueuedConnection);
            }
        } else if ((notify->atom == atom(c, "_NET_FRAME_EXTENTS") || notify->atom == atom(c, "WM_STATE")) && framed) {
            // Frame and state changes are not merged: each event queues its own call, carrying its
            // window id.
            const WId window = notify->window;
            QMetaObject::invokeMethod(
                qGuiApp, [this, window] { framed(window); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    bool m_restackQueued = false;
};

} // namespace

namespace WindowSystem
{

bool available()
{
    return connection() != nullptr;
}

void skipTaskbar(QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id) {
        return;
    }
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    // isMapped asks the server on every call, so the branch follows the window's current map
    // state.
    if (isMapped(c, id)) {
        // On screen the window manager owns the state; it is asked to change it.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = 1; // add
        event.data.data32[1] = skip;
        event.data.data32[3] = 1; // from an application
        // Goes to the root window with the substructure masks; propagate is 0.
        xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        // Off the screen the window states its wishes itself; the toolkit adds its own
        // to them when it maps the window.
        std::vector<uint32_t> atoms = property(c, id, state, XCB_ATOM_ATOM);
        // When the skip atom is already present the property is left as it is, so repeated calls
        // add no duplicates.
        if (std::find(atoms.begin(), atoms.end(), skip) == atoms.end()) {
            atoms.push_back(skip);
            // Replace mode writes back the whole list, which keeps the atoms that were already
            // there.
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                                static_cast<uint32_t>(atoms.size()), atoms.data());
        }
    }
    // Nothing here waits for a reply, which would flush the buffer, so the requests are flushed
    // explicitly.
    xcb_flush(c);
}

void setOwner(QWindow *window, const QWindow *owner)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id) {
        return;
    }
    const xcb_window_t ownerId = idOf(owner);
    // A null or handle-less owner removes WM_TRANSIENT_FOR instead of writing a None window.
    if (ownerId) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

std::optional<QMargins> frameExtents(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = idOf(window);
    // Extents are read only once WM_STATE shows the window as normal or minimised.
    if (!c || !id || !managedState(c, id)) {
        return std::nullopt;
    }
    const auto extents = property(c, id, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // Any count other than four is treated as no answer.
    if (extents.size() != 4) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

bool isMinimised(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = idOf(window);
    // An empty optional compares unequal to 3u, so a window with no managed state is never
    // reported as minimised.
    return c && id && managedState(c, id) == 3u;
}

void restore(QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id) {
        return;
    }
    // ICCCM: a client brings its minimised window back by mapping it.
    xcb_map_window(c, id);
    xcb_flush(c);
}

std::vector<WId> stacking()
{
    xcb_connection_t *c = connection();
    if (!c) {
        return {};
    }
    // A missing property or one of a different type gives an empty list; each id is widened to WId
    // when copied.
    const auto ids = property(c, rootWindow(c), atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    return {ids.begin(), ids.end()};
}

void watch(std::function<void()> restacked, std::function<void(WId)> framed)
{
    if (!available()) {
        return;
    }
    // There is one filter for the whole process, and a later call replaces both callbacks.
    static Watcher watcher;
    watcher.restacked = std::move(restacked);
    watcher.framed = std::move(framed);
    // Removing before installing leaves the static filter registered once, however often watch is
    // called.
    qGuiApp->removeNativeEventFilter(&watcher);
    qGuiApp->installNativeEventFilter(&watcher);
}

} // namespace WindowSystem
