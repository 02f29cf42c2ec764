/*
 * Leaves the toolkit's choice of platform and its message handler untouched.
 */
#include "platform/qt/display.h"

namespace platform::detail {

void PrepareDisplay(const char*) {}

void DisplayConnected() {}

} // namespace platform::detail
