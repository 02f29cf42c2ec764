/*
 * Beeps through Windows unless BeepHandled returns true.
 */
#include "platform/qt/beep.h"

#include <windows.h>

namespace platform {

void MessageBeep(unsigned type) {
    // Without the leading ::, this function would call itself.
    if (!detail::BeepHandled(type)) {
        ::MessageBeep(type);
    }
}

} // namespace platform
