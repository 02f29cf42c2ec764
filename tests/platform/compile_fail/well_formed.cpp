// A correct description line and control: the baseline that the two faulty sources differ from.
#include "platform/qt/forms.h"

constexpr platform::TLabelProps Label{.Left = 8, .Top = 40, .Caption = "x"};
constexpr platform::TListBoxProps List{.Left = 8, .Top = 60, .Items = "a\n"};

void Build(platform::TWinControl* parent) {
    platform::TLabel label(parent, Label);
    platform::TListBox list(parent, List);
}
