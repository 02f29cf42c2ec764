#include "platform/qt/modal_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace platform::detail {

void OwnByActiveWindow(QWidget& window) {
    // Only a shown window that has no owner itself owns another: a chain of owners stays one link
    // long and can never close into a ring, whatever window was active last.
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr || owner == &window || !owner->isVisible() ||
        (owner->windowHandle() != nullptr && owner->windowHandle()->transientParent() != nullptr)) {
        return;
    }
    // The owner is handed to the system when the window is shown, so the native window must exist
    // before: both get theirs now.
    window.winId();
    owner->winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace platform::detail
