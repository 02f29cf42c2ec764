// TBitBtn: a push button with a glyph left of its caption.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <string>

namespace platform {

// Its kind gives the caption, the glyph and what a click does (see TBitBtnKind). A button of kind
// bkOK is its form's default button, which Enter presses (see keyboard.h).
class TBitBtn : public TWinControl {
public:
    TBitBtn(TWinControl* parent, const TBitBtnProps& props);
    std::string Caption() const;
    TBitBtnKind Kind() const { return kind_; }
    bool Default() const { return kind_ == TBitBtnKind::bkOK; }
    // Whether a click would press it: it is enabled, not hidden within its form, and its form is
    // not blocked by another window's modal display.
    bool CanClick() const;
    // Presses the button: what a mouse click, Enter, Alt+letter or assistive technology's Press
    // action on it does. Does nothing where CanClick is false, however the click comes.
    void Click();

private:
    TBitBtnKind kind_;
    TNotifyEvent onClick_;
};

} // namespace platform
