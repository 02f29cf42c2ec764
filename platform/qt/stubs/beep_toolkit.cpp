/*
 * Falls back to the toolkit's beep when BeepHandled returns false for the type.
 */
#include "platform/qt/beep.h"

#include <QApplication>

namespace platform {

void MessageBeep(unsigned type) {
    if (!detail::BeepHandled(type)) {
        QApplication::beep();
    }
}

} // namespace platform
