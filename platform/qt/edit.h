// TEdit: a single-line edit with an optional maximum length. Its text holds no control characters
// (tab, line breaks, NUL, DEL and the like): a paste drops them before it is cut to the room left,
// and any other way of writing the text loses them as well.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>
#include <string_view>

namespace platform {

class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, const TEditProps& props);
    std::string Text() const;
    void SetText(std::string_view text);
    int MaxLength() const;
};

} // namespace platform
