#pragma once

#include <QMargins>
#include <QWindow>

#include <functional>
#include <optional>
#include <vector>

// What the program tells the desktop's window manager about its windows, and what
// the window manager says about them, where the program runs on an X server. On
// any other platform there is nothing to ask: every question has no answer and
// every request does nothing.
namespace WindowSystem
{

bool available();

// Asks that a window not yet on screen get no task bar entry of its own. The
// window manager forgets the wish when the window leaves the screen, so it is
// made before every showing.
void skipTaskbar(QWindow *window);

// Names the window's owner (the window it is transient for) to the window
// manager at once, whether the window is on screen or not.
void setOwner(QWindow *window, const QWindow *owner);

// The frame the window manager has put around the window, once it manages the
// window; nothing before that, or while the window is off the screen.
std::optional<QMargins> frameExtents(const QWindow *window);

// Minimised, as the window manager has it.
bool isMinimised(const QWindow *window);
// Asks the window manager to bring a minimised window back.
void restore(QWindow *window);

// The managed windows, bottom to top, as the window manager stacks them.
std::vector<WId> stacking();

// Calls `restacked` after the window manager has stacked the windows anew, and
// `framed` with a window whose frame or managed state has changed; both run
// from the event loop, after the event that told of the change.
void watch(std::function<void()> restacked, std::function<void(WId)> framed);

} // namespace WindowSystem
