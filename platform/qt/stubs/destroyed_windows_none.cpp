#include "platform/qt/destroyed_windows.h"

namespace platform::detail {

// Only the thread that made a window can destroy it on Windows: no other program can take one of
// ours away, so there is nothing to watch.
void WatchDestroyedWindows(QCoreApplication&) {}

} // namespace platform::detail
