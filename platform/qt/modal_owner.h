// The owner of a window shown modally.
//
// On Windows a window shown modally is owned by the window it was shown from
// (windows/modal_owner_win32.cpp): the system then keeps it above that window, which a click on the
// blocked window would otherwise raise over it under a window manager that knows of no owner.
// Elsewhere (stubs/modal_owner_none.cpp) the window keeps no owner, as the window managers of X place and stack it by the program's own
// settings. It does not make the window modal, nor change its place.
#pragma once

class QWidget;

namespace platform::detail {

// Makes the program's active window the owner of window, where it is shown and owned by no other
// window itself; call it right before showing window modally.
void OwnByActiveWindow(QWidget& window);

} // namespace platform::detail
