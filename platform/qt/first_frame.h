// Start-up work that nothing on screen needs before the main window's first frame.
#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace platform::detail {

// Runs work once, as soon as the event loop comes round after the window has been painted while
// active (its first frame, and the repaint that taking the focus brings, are then on their way to
// the screen), or 500 ms after the window was first shown if that has not happened by then (e.g.
// when it starts minimised or the desktop keeps the focus elsewhere). Does nothing if the window
// is destroyed first.
void AfterFirstFrame(QWidget* window, std::function<void()> work);

// Sets the time after the first showing at which the work runs without a paint, 500 ms unless
// set; for the windows watched from then on. Tests make it long, so that only the paint can have
// run the work.
void SetFirstFrameFallback(std::chrono::milliseconds delay);

} // namespace platform::detail
