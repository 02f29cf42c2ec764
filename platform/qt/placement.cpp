#include "platform/qt/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>

#ifdef TAGWENDER_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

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

#ifdef TAGWENDER_XCB
// The window named by the property _NET_SUPPORTING_WM_CHECK of window, or 0.
xcb_window_t CheckWindowOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t check) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1);
    xcb_generic_error_t* error = nullptr; // a window that has gone
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, &error);
    std::free(error);
    xcb_window_t named = 0;
    if (reply != nullptr && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 4) {
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return named;
}

// The root window's size in device pixels, or an invalid size.
QSize X11RootSize(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return {};
    }
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, screen->root), nullptr);
    QSize size;
    if (reply != nullptr) {
        size = QSize(reply->width, reply->height);
    }
    std::free(reply);
    return size;
}

// An EWMH window manager runs where the root window names a check window that names itself.
bool X11WindowManagerRuns(xcb_connection_t* connection) {
    constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof name - 1, name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return true;
    }
    const xcb_atom_t check = reply->atom;
    std::free(reply);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return true;
    }
    const xcb_window_t named = CheckWindowOf(connection, screen->root, check);
    return named != 0 && CheckWindowOf(connection, named, check) == named;
}
#endif

// The device size of screen where it is known: on X the root window's, where that is the only
// screen; else an invalid size.
QSize DeviceScreenSize(const QScreen& screen) {
#ifdef TAGWENDER_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr && QGuiApplication::screens().size() == 1) {
        const QSize root = X11RootSize(x11->connection());
        // The root is the screen where the toolkit's rounding of it gives the screen's size.
        const QSizeF logical = QSizeF(root) / screen.devicePixelRatio();
        if (QSize(qRound(logical.width()), qRound(logical.height())) == screen.geometry().size()) {
            return root;
        }
    }
#else
    static_cast<void>(screen);
#endif
    return {};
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
        const QSize device = DeviceScreenSize(*holder);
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
#ifdef TAGWENDER_XCB
    // The interface is there on every platform; only on X is there a connection behind it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr) {
        return X11WindowManagerRuns(x11->connection());
    }
#endif
    static const QStringList unframed{QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                      QStringLiteral("linuxfb"),   QStringLiteral("vnc"),
                                      QStringLiteral("eglfs"),     QStringLiteral("minimalegl"),
                                      QStringLiteral("vkkhrdisplay")};
    return !unframed.contains(QGuiApplication::platformName());
}

} // namespace platform::detail
