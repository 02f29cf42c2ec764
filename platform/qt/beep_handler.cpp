/*
 * Keeps the one process-wide handler that can stand in for the bell, and tells the platform's
 * MessageBeep whether it ran.
 */
#include "platform/qt/beep.h"

namespace platform {

namespace {

TBeepHandler beepHandler = nullptr;

} // namespace

TBeepHandler SetBeepHandler(TBeepHandler handler) {
    const TBeepHandler previous = beepHandler;
    beepHandler = handler;
    return previous;
}

namespace detail {

bool BeepHandled(unsigned type) {
    if (beepHandler == nullptr) {
        return false;
    }
    beepHandler(type);
    return true;
}

} // namespace detail

} // namespace platform
