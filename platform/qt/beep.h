// The system beep.
#pragma once

namespace platform {

// Rings the system bell. The type is ignored, as it is always 0 here.
void MessageBeep(unsigned type);

// The seam through which tests count beeps: the handler runs in place of the bell. Returns the
// handler it replaces; nullptr restores the bell.
using TBeepHandler = void (*)(unsigned type);
TBeepHandler SetBeepHandler(TBeepHandler handler);

} // namespace platform
