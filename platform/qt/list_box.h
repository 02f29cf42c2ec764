// TListBox: a list with single selection.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>

namespace platform {

// ItemIndex is -1 while nothing is selected and can be set to -1; an index outside the list clears
// the selection too, and leaves the item that was current. Taking the focus selects nothing; it
// makes the first item current where none is. Where nothing is selected, the first key that moves
// (Up, Down, Home, End, Page Up, Page Down) or Space selects the current item, as Windows' list
// box does: after Tab into a list that has no selection, Home or Down selects the first item.
class TListBox : public TWinControl {
public:
    TListBox(TWinControl* parent, const TListBoxProps& props);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;
    std::string Item(int index) const;
};

} // namespace platform
