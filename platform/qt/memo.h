// TMemo: a multi-line text.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>
#include <vector>

namespace platform {

// With WantReturns on, Enter stays in the memo (a new line where it may edit); with it off, Enter
// goes to the form's default button (see keyboard.h). Tab always moves the focus on. A disabled
// memo takes no focus and no input but keeps its text colour.
class TMemo : public TWinControl {
public:
    TMemo(TWinControl* parent, const TMemoProps& props);
    std::vector<std::string> Lines() const;
    std::string Text() const;
};

} // namespace platform
