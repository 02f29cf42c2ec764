// Start-up trace: time marks from main() to the first frame of the main window, for measuring.
//
// Compiled in only with the CMake option TAGWENDER_STARTUP_TRACE; otherwise every call is an empty
// inline function and the program carries nothing of it. In a trace build, the environment
// variable TAGWENDER_TRACE_STARTUP turns it on: "1" prints each mark to stderr as milliseconds of
// the monotonic clock (the clock a launcher can read too) and since the first mark; "exit" also
// ends the program right after the main window's first frame, so that a profiler sees the start
// and nothing else. It changes nothing the program does while the variable is unset.
#pragma once

class QWidget;

namespace platform::trace {

#ifdef TAGWENDER_STARTUP_TRACE
// Records one mark under a short name; does nothing while the trace is off.
void Mark(const char* what);
// Records one mark named after a window's title.
void MarkWindow(const QWidget* window);
// Marks the first frame of window once it has been painted and handed to the window system.
void WatchFirstFrame(QWidget* window);
#else
inline void Mark(const char*) {}
inline void MarkWindow(const QWidget*) {}
inline void WatchFirstFrame(QWidget*) {}
#endif

} // namespace platform::trace
