#include "platform/qt/modal_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace platform::detail {

void OwnByActiveWindow(QWidget& window) {
    QWidget* owner = QApplication::activeWindow();
    if (owner == &window || owner == nullptr) {
        return;
    }
    // The owner is handed to the system when the window is shown, so the native window must exist
    // before: both get theirs now.
    window.winId();
    owner->winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace platform::detail
