// TEdit: a single-line edit with an optional maximum length.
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
