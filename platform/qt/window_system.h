// What only the window system can tell of the desktop: whether a window manager frames the
// windows, and a screen's size in device pixels. On X it asks the X server
// (unix/window_system_x11.cpp); where the window system tells neither (Windows, where the system
// itself frames every window, stubs/window_system_none.cpp; a Wayland compositor), the answers say so, and placement.h falls
// back on what the toolkit knows.
#pragma once

#include <QSize>

#include <optional>

class QScreen;

namespace platform::detail {

// Whether a window manager runs that frames the windows; nothing where the window system does
// not say.
std::optional<bool> WindowManagerRuns();

// The size in device pixels of screen where the window system says it (on X, the root window's,
// where that is the only screen); else an invalid size.
QSize ScreenDeviceSize(const QScreen& screen);

} // namespace platform::detail
