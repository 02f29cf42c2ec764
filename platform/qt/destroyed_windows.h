// Windows that another client destroyed.
//
// On X any client may destroy the program's windows (xdotool windowclose, a misbehaving window
// manager). The toolkit does not notice: a destroyed modal window would keep its modal display
// running for good. The watch treats such a window as closed, as the window system's close
// command would: a notice ends its modal display and can be shown again in a new native window;
// the main window ends the program with exit code 0 (unix/destroyed_windows_x11.cpp). Elsewhere the
// watch does nothing (stubs/destroyed_windows_none.cpp): on Windows only the thread that made a
// window can destroy it.
#pragma once

class QCoreApplication;

namespace platform::detail {

// Installs the watch on the application's event dispatcher, for as long as app exists.
void WatchDestroyedWindows(QCoreApplication& app);

} // namespace platform::detail
