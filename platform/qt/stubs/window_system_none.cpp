#include "platform/qt/window_system.h"

namespace platform::detail {

// A window system that tells neither (the system frames every window itself, as placement.h
// assumes without an answer here); the toolkit knows the screens' sizes, and fits the windows.

std::optional<bool> WindowManagerRuns() {
    return std::nullopt;
}

QSize ScreenDeviceSize(const QScreen&) {
    return {};
}

bool FitIntoWorkArea(QWidget&) {
    return false;
}

} // namespace platform::detail
