// TListBox: a list with single selection.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>

namespace platform {

// ItemIndex is -1 while nothing is selected and can be set to -1; an index outside the list clears
// the selection too. Taking the focus selects nothing, so the first Down selects the first item.
class TListBox : public TWinControl {
public:
    TListBox(TWinControl* parent, const TListBoxProps& props);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;
    std::string Item(int index) const;
};

} // namespace platform
