// The system beep: the system's own MessageBeep on Windows (windows/beep_win32.cpp), the toolkit's
// bell elsewhere (stubs/beep_toolkit.cpp: on X the X bell). Both run the tests' handler instead
// where one is set (beep_handler.cpp).
#pragma once

namespace platform {

// Rings the system bell. Windows is given the type (always 0 here, its default sound); the toolkit's
// bell has no types.
void MessageBeep(unsigned type);

// The seam through which tests count beeps: the handler runs in place of the bell. Returns the
// handler it replaces; nullptr restores the bell.
using TBeepHandler = void (*)(unsigned type);
TBeepHandler SetBeepHandler(TBeepHandler handler);

namespace detail {

// Runs the handler set, if any, with type; true where one ran and the bell must stay silent.
bool BeepHandled(unsigned type);

} // namespace detail

} // namespace platform
