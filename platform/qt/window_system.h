// What only the window system can tell of the desktop: whether a window manager frames the
// windows, and a screen's size in device pixels; and, where the system itself frames the windows,
// the shown window fitted into its monitor's work area in device pixels. On X it asks the X server
// (unix/window_system_x11.cpp); where the window system tells neither (Windows, where the system
// itself frames every window, windows/window_system_win32.cpp, which fits the windows there; a
// system with neither, stubs/window_system_none.cpp; a Wayland compositor), the answers say so,
// and placement.h falls back on what the toolkit knows.
#pragma once

#include <QSize>

#include <optional>

class QScreen;
class QWidget;

namespace platform::detail {

// Whether a window manager runs that frames the windows; nothing where the window system does
// not say.
std::optional<bool> WindowManagerRuns();

// The size in device pixels of screen where the window system says it (on X, the root window's,
// where that is the only screen); else an invalid size.
QSize ScreenDeviceSize(const QScreen& screen);

// Where the window system frames the windows itself and tells their frames in device pixels
// (Windows): moves the shown top-level window so that its frame lies within the work area of the
// monitor that holds it, and where it is wider or higher than that area, first makes it as wide or
// high as the area (a window with a fixed size keeps it, and its frame's top-left corner goes
// within the area). Elsewhere it does nothing, since the layer's own fitting has the device pixels
// there. False where the window stays as it was.
bool FitIntoWorkArea(QWidget& window);

} // namespace platform::detail
