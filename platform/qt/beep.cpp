/*
 * Rings the toolkit's bell unless a handler is set; the handler then runs in its place and is
 * given the type.
 */
#include "platform/qt/beep.h"

#include <QApplication>

namespace platform {

namespace {

TBeepHandler beepHandler = nullptr;

} // namespace

void MessageBeep(unsigned type) {
    if (beepHandler != nullptr) {
        beepHandler(type);
        return;
    }
    QApplication::beep();
}

TBeepHandler SetBeepHandler(TBeepHandler handler) {
    const TBeepHandler previous = beepHandler;
    beepHandler = handler;
    return previous;
}

} // namespace platform
