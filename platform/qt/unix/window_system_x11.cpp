#include "platform/qt/window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform::detail {

namespace {

// The toolkit's connection to the X server; null on any other window system. The interface is
// there on every platform; only on X is there a connection behind it.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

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

} // namespace

std::optional<bool> WindowManagerRuns() {
    if (xcb_connection_t* connection = X11Connection()) {
        return X11WindowManagerRuns(connection);
    }
    return std::nullopt;
}

QSize ScreenDeviceSize(const QScreen& screen) {
    xcb_connection_t* connection = X11Connection();
    if (connection != nullptr && QGuiApplication::screens().size() == 1) {
        const QSize root = X11RootSize(connection);
        // The root is the screen where the toolkit's rounding of it gives the screen's size.
        const QSizeF logical = QSizeF(root) / screen.devicePixelRatio();
        if (QSize(qRound(logical.width()), qRound(logical.height())) == screen.geometry().size()) {
            return root;
        }
    }
    return {};
}

bool FitIntoWorkArea(QWidget&) {
    return false;
}

} // namespace platform::detail
