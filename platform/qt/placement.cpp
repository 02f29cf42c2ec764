#include "platform/qt/placement.h"

#include "platform/qt/window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::detail {

namespace {

bool frameGoesWhereClientAsked = false; // one window manager for the program's whole run

// The start along one axis of a window of length size meant to start at wanted, within
// [areaStart, areaStart + areaSize).
int FitAxis(int wanted, int size, int areaStart, int areaSize) {
    return std::max(areaStart, std::min(wanted, areaStart + areaSize - size));
}

// One axis of a screen's area: its logical start and length, and how the toolkit maps them.
struct AreaAxis {
    int start;
    int size;
    qreal factor;
    int origin;
    int deviceEnd;
};

// As FitAxis, and on a scaled screen moved back, a logical pixel at a time, until the window's
// last device pixel lies within the area's, but never before the area's start.
int FitAxis(int wanted, int size, const AreaAxis& area) {
    int start = FitAxis(wanted, size, area.start, area.size);
    const int deviceSize = qRound(size * area.factor);
    const auto deviceStart = [&area](int logical) {
        return area.origin + qRound((logical - area.origin) * area.factor);
    };
    while (start > area.start && deviceStart(start) + deviceSize > area.deviceEnd) {
        --start;
    }
    return start;
}

// The device pixel just past a logical area of size pixels from start: the smallest one that the
// toolkit, rounding the device length to logical pixels, reports as size, so that the window
// stays within the device's area whichever it was.
int DeviceEnd(int start, int size, qreal factor, int origin) {
    const int deviceStart = origin + qRound((start - origin) * factor);
    return deviceStart + static_cast<int>(std::ceil((size - 0.5) * factor - 1e-9));
}

} // namespace

QPoint FitIntoArea(QPoint place, QSize outer, const ScreenArea& area) {
    const QRect& logical = area.logical;
    return {FitAxis(place.x(), outer.width(),
                    {logical.x(), logical.width(), area.factor, area.origin.x(), area.deviceEnd.x()}),
            FitAxis(place.y(), outer.height(),
                    {logical.y(), logical.height(), area.factor, area.origin.y(), area.deviceEnd.y()})};
}

QPoint FitIntoArea(QPoint place, QSize outer, const QRect& area) {
    return FitIntoArea(place, outer, ScreenArea{area, 1, area.topLeft(), area.bottomRight() + QPoint(1, 1)});
}

QPoint CentreInArea(QSize outer, const QRect& area) {
    return FitIntoArea({area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2},
                       outer, area);
}

ScreenArea AvailableAreaFor(const QRect& window) {
    const QScreen* holder = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(window);
        const qint64 area = qint64{common.width()} * common.height();
        if (area > most) {
            most = area;
            holder = screen;
        }
    }
    if (holder == nullptr) {
        return {};
    }
    ScreenArea area{holder->availableGeometry(), holder->devicePixelRatio(), holder->geometry().topLeft(), {}};
    const QRect& logical = area.logical;
    area.deviceEnd = {DeviceEnd(logical.x(), logical.width(), area.factor, area.origin.x()),
                      DeviceEnd(logical.y(), logical.height(), area.factor, area.origin.y())};
    if (area.factor != 1) {
        // Where the area reaches the screen's edge, the device's own edge is known on X.
        const QSize device = ScreenDeviceSize(*holder);
        const QRect screen = holder->geometry();
        if (device.isValid() && logical.right() == screen.right()) {
            area.deviceEnd.setX(area.origin.x() + device.width());
        }
        if (device.isValid() && logical.bottom() == screen.bottom()) {
            area.deviceEnd.setY(area.origin.y() + device.height());
        }
    }
    return area;
}

bool FrameGoesWhereClientAsked() {
    return frameGoesWhereClientAsked;
}

void NoteFrameGoesWhereClientAsked() {
    frameGoesWhereClientAsked = true;
}

bool WindowManagerFrames() {
    if (const std::optional<bool> runs = WindowManagerRuns()) {
        return *runs;
    }
    static const QStringList unframed{QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                      QStringLiteral("linuxfb"),   QStringLiteral("vnc"),
                                      QStringLiteral("eglfs"),     QStringLiteral("minimalegl"),
                                      QStringLiteral("vkkhrdisplay")};
    return !unframed.contains(QGuiApplication::platformName());
}

} // namespace platform::detail
