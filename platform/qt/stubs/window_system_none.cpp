#include "platform/qt/window_system.h"

namespace platform::detail {

// The system frames every window itself, as placement.h assumes without an answer here; the
// toolkit knows the screens' sizes.

std::optional<bool> WindowManagerRuns() {
    return std::nullopt;
}

QSize ScreenDeviceSize(const QScreen&) {
    return {};
}

} // namespace platform::detail
