// The window system at start.
//
// On Linux the program runs through X11, also on a Wayland desktop (XWayland), unless the user
// has chosen a platform, since the windows' places are part of their fixed layout and a Wayland client
// cannot place its windows; where there is no display at all it ends before any window with one
// line that says how to run it. While the toolkit connects to the window system its messages are
// held back, so that a start that fails ends with one line of ours that says why (exit code 1,
// never an abort) (unix/display_x11.cpp). On Windows the window system is always there, and both
// calls do nothing (stubs/display_none.cpp).
#pragma once

namespace platform::detail {

// Call before the toolkit's application object is created; program names the program in the
// messages.
void PrepareDisplay(const char* program);
// Call once the toolkit's application object stands: passes the held messages on.
void DisplayConnected();

} // namespace platform::detail
