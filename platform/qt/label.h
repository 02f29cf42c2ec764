// TLabel: a caption that sizes itself to its text and shows its parent's colour.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>
#include <string_view>

namespace platform {

// A label keeps its top-left corner as its caption changes; a wrapping label keeps its width too,
// takes the height its lines need, and breaks its lines at blanks, and a word too wide for a line,
// such as a path, after one of its slashes or backslashes, or where it has none that fits, after
// any character: every character of the caption shows within the label's width.
// A label with a FocusControl lends its caption to that control as its accessible name, from the
// form's first showing on, and keeps it up to date when the caption changes.
class TLabel : public TControl {
public:
    TLabel(TWinControl* parent, const TLabelProps& props);
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    // Tells assistive technology that the caption is an answer: a screen reader speaks it once,
    // wherever the focus is, also when it is the same as before. Only for a label built with
    // Announces; does nothing where no assistive technology listens.
    void Announce();
    // The control this label names; nullptr before the form's first showing or without one.
    TWinControl* FocusControl() const { return focusControl_; }

private:
    friend class TForm;
    // Resolves FocusControl and names the control by the caption.
    void NameFocusControl();

    TControlRef focusControlRef_;
    TWinControl* focusControl_ = nullptr;
};

} // namespace platform
