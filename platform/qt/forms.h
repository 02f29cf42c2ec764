// Forms and controls: the small forms library the windows are written against.
//
// A window class derives from TForm and declares its controls as members, each built from its
// record in the window's stored description (description.h). The layer creates the widgets,
// applies the tab order, the default button and the keyboard rules of the forms (Enter presses the
// default button, Escape does nothing, Alt+letter presses the button whose caption marks that
// letter, before a menu-bar entry with the same letter), and places, shows and hides the windows.
// No toolkit type is visible here: the widgets are reached only through platform/qt/qt_access.h,
// which the layer's own code and the tests include.
#pragma once

#include "platform/core/graphics.h"
#include "platform/qt/description.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;
class QWidget;

namespace platform {

class TApplication;
class TBitBtn;
class TForm;
class TMainMenu;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A control: one widget on a form or on a panel. The widget belongs to the form's window and lives
// as long as the form.
class TControl : public TObject {
public:
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    bool Visible() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    TForm& Form() const { return *form_; }
    QWidget* Handle() const { return widget_; }

protected:
    TControl(TForm& form, QWidget* widget);

private:
    TForm* form_;
    QWidget* widget_;
};

// A control that can take the focus or hold other controls.
class TWinControl : public TControl {
public:
    void SetFocus();
    bool Focused() const;
    int TabOrder() const { return tabOrder_; }
    // The widget that children of this control are placed in.
    virtual QWidget* ClientHandle() const { return Handle(); }

protected:
    TWinControl(TForm& form, QWidget* widget, int tabOrder);
    TWinControl(TWinControl* parent, QWidget* widget, int tabOrder);

private:
    int tabOrder_;
};

// A caption that sizes itself to its text and shows its parent's colour. A label with a
// FocusControl lends its caption to that control as its accessible name, from the form's first
// showing on, and keeps it up to date when the caption changes.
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

    bool autoSize_;
    TControlRef focusControlRef_;
    TWinControl* focusControl_ = nullptr;
};

// A single-line edit with an optional maximum length.
class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, const TEditProps& props);
    std::string Text() const;
    void SetText(std::string_view text);
    int MaxLength() const;
};

// A list with single selection. ItemIndex is -1 while nothing is selected and can be set to -1.
class TListBox : public TWinControl {
public:
    TListBox(TWinControl* parent, const TListBoxProps& props);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;
    std::string Item(int index) const;
};

// A multi-line text. With WantReturns on, Enter stays in the memo (a new line where it may edit);
// with it off, Enter goes to the form's default button. Tab always moves the focus on.
class TMemo : public TWinControl {
public:
    TMemo(TWinControl* parent, const TMemoProps& props);
    std::vector<std::string> Lines() const;
    std::string Text() const;
    bool ReadOnly() const;
};

// A frame drawn as a lowered or raised groove; it takes no input.
class TBevel : public TControl {
public:
    TBevel(TWinControl* parent, const TBevelProps& props);
};

// A panel with inner and outer bevels that holds other controls.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, const TPanelProps& props);
};

// A picture drawn at its own size from the top-left corner.
class TImage : public TControl {
public:
    TImage(TWinControl* parent, const TImageProps& props);
};

// A push button with a glyph left of its caption. Its kind gives the caption, the glyph and what
// a click does (see TBitBtnKind).
class TBitBtn : public TWinControl {
public:
    TBitBtn(TWinControl* parent, const TBitBtnProps& props);
    std::string Caption() const;
    TBitBtnKind Kind() const { return kind_; }
    bool Default() const { return kind_ == TBitBtnKind::bkOK; }
    int Margin() const { return margin_; }
    int Spacing() const { return spacing_; }
    // Presses the button: what a mouse click or Enter on it does.
    void Click();

private:
    TBitBtnKind kind_;
    int margin_;
    int spacing_;
    TNotifyEvent onClick_;
};

// The menu bar of a form.
class TMainMenu : public TObject {
public:
    TMainMenu(TForm* form, const TMainMenuProps& props);
    TForm& Form() const { return *form_; }

private:
    TForm* form_;
};

// A menu entry. An entry on the menu bar opens a drop-down and fires its click event when the
// drop-down opens; an entry in a drop-down fires it when chosen.
class TMenuItem : public TObject {
public:
    TMenuItem(TMainMenu& menu, const TMenuItemProps& props);
    TMenuItem(TMenuItem& parent, const TMenuItemProps& props);
    ~TMenuItem() override;
    std::string Caption() const;
    // Fires the click event, as choosing the entry does.
    void Click();
    struct Impl;
    Impl& Internals() const { return *impl_; }

private:
    TForm* form_;
    TNotifyEvent onClick_;
    std::unique_ptr<Impl> impl_;
};

// Nominal frame metrics, the same on every desktop: the outer size of a form is its client size
// plus these, whatever frame the window manager draws. A menu bar lies inside the window, above
// the client area, as high as its font needs.
struct TFrameMetrics {
    static constexpr int Border = 4;   // each side, sizeable and dialog frames alike
    static constexpr int Caption = 19; // the caption bar
};

// A window. Close ends a modal display, hides any other form, and on the main form ends the
// program; the window system's close command goes through Close too. A form is never destroyed
// before the application ends.
class TForm : public TWinControl {
public:
    explicit TForm(const TFormProps& props);
    ~TForm() override;

    // Shows the form modally: every other window of the program takes no input until the form
    // closes. Returns the modal result.
    int ShowModal();
    // Makes the form visible, brings it to the front and activates it.
    void Show();
    void Close();

    std::string Caption() const;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Visible() const;
    bool Modal() const { return modalLoop_ != nullptr; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    TFormBorderStyle BorderStyle() const { return props_.BorderStyle; }
    // The outer size and the client size, in design pixels.
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    TBitBtn* DefaultButton() const { return defaultButton_; }
    // The control that has the focus within the form, or nullptr.
    TWinControl* ActiveControl() const;

    QWidget* ClientHandle() const override;
    QWidget* Window() const { return Handle(); }

    struct Impl;
    Impl& Internals() const { return *impl_; }

private:
    friend class TWinControl;
    friend class TBitBtn;
    friend class TMainMenu;
    void AddControl(TWinControl* control);
    void SetDefaultButton(TBitBtn* button) { defaultButton_ = button; }
    void PrepareShow();
    void SavePlace();

    TFormProps props_;
    std::unique_ptr<Impl> impl_;
    TColor color_;
    std::vector<TWinControl*> tabOrder_;
    TBitBtn* defaultButton_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = 0;
    bool shownBefore_ = false;
};

constexpr int mrNone = 0;
constexpr int mrOk = 1;

} // namespace platform
