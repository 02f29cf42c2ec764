// TListBox: a list with single selection.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>

namespace platform {

// ItemIndex is -1 while nothing is selected and can be set to -1; an index outside the list clears
// the selection too. Taking the focus selects nothing; as in the toolkit's list it makes the first
// item current where none is, so that Space selects it and Down the second.
class TListBox : public TWinControl {
public:
    TListBox(TWinControl* parent, const TListBoxProps& props);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;
    std::string Item(int index) const;
};

} // namespace platform
