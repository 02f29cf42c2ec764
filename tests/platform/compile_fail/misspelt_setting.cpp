// A misspelt setting in a description line must not compile.
#include "platform/qt/forms.h"

constexpr platform::TLabelProps Label{.Left = 8, .Top = 40, .Captoin = "x"};
