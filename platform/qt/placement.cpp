#include "platform/qt/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>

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

} // namespace

QPoint FitIntoArea(QPoint place, QSize outer, const QRect& area) {
    return {FitAxis(place.x(), outer.width(), area.x(), area.width()),
            FitAxis(place.y(), outer.height(), area.y(), area.height())};
}

QPoint CentreInArea(QSize outer, const QRect& area) {
    return FitIntoArea({area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2},
                       outer, area);
}

QRect AvailableAreaFor(const QRect& window) {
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
    return holder != nullptr ? holder->availableGeometry() : QRect();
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
