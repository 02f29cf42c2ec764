// A record of the wrong kind must not fit the control it is given to.
#include "platform/qt/forms.h"

constexpr platform::TLabelProps Label{.Left = 8, .Top = 40, .Caption = "x"};

void Build(platform::TWinControl* parent) {
    platform::TListBox list(parent, Label);
}
