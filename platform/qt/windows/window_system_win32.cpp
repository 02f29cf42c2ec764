#include "platform/qt/window_system.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

#include <algorithm>

namespace platform::detail {

// The system frames every window itself, as placement.h assumes without an answer here; the
// toolkit knows the screens' sizes.

std::optional<bool> WindowManagerRuns() {
    return std::nullopt;
}

QSize ScreenDeviceSize(const QScreen&) {
    return {};
}

namespace {

// The start and length along one axis of a window of length size meant to start at start, within
// the area [areaStart, areaEnd): shortened to the area's length where it may be, then shifted
// just enough to fit, and where it is still longer, at the area's start.
void FitAxis(LONG& start, LONG& size, LONG areaStart, LONG areaEnd, bool resizable) {
    if (resizable) {
        size = std::min(size, areaEnd - areaStart);
    }
    start = std::max(areaStart, std::min(start, areaEnd - size));
}

} // namespace

// Windows keeps a window's frame and the monitors' work areas in device pixels, which the
// toolkit's logical pixels round on a scaled monitor (a frame of 5 device pixels is 2.5 logical
// ones at 200 %), and it limits a resizable window's size to a little more than its monitor, so
// that a window wider than the monitor still reaches past its edges. Fitted here, its client
// area lies wholly on the monitor.
bool FitIntoWorkArea(QWidget& window) {
    // Only the Windows platform's windows are the system's (the offscreen one's ids are not).
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window.isWindow() ||
        !window.testAttribute(Qt::WA_WState_Created) || !window.isVisible()) {
        return false;
    }
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT frame;
    if (!GetWindowRect(handle, &frame)) {
        return false;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return false;
    }
    const RECT& work = monitor.rcWork;
    const bool resizable = window.minimumSize() != window.maximumSize();
    LONG left = frame.left;
    LONG top = frame.top;
    LONG width = frame.right - frame.left;
    LONG height = frame.bottom - frame.top;
    FitAxis(left, width, work.left, work.right, resizable);
    FitAxis(top, height, work.top, work.bottom, resizable);
    if (left == frame.left && top == frame.top && width == frame.right - frame.left &&
        height == frame.bottom - frame.top) {
        return false;
    }
    return SetWindowPos(handle, nullptr, left, top, width, height,
                        SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE) != 0;
}

} // namespace platform::detail
