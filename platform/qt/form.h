// TForm: a window of the program, built from its stored description.
#pragma once

#include "platform/core/graphics.h"
#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <memory>
#include <string>
#include <vector>

class QEventLoop;
class QWidget;

namespace platform {

class TBitBtn;
class TLabel;
class TMainMenu;

// Nominal frame metrics, the same on every desktop: the outer size of a form is its client size
// plus these, whatever frame the window manager draws. A menu bar lies inside the window, above
// the client area, as high as its font needs.
struct TFrameMetrics {
    static constexpr int Border = 4;   // each side, sizeable and dialog frames alike
    static constexpr int Caption = 19; // the caption bar
};

constexpr int mrNone = 0;
constexpr int mrOk = 1;

// A window class derives from TForm and declares its controls as members, each built from its
// record in the window's description. The form applies the tab order, knows its default button,
// and places, shows and hides its window. Close ends a modal display, hides any other form, and on
// the main form ends the program; the window system's close command goes through Close too. A
// form is never destroyed before the application ends. The keyboard rules are in keyboard.h.
class TForm : public TWinControl {
public:
    explicit TForm(const TFormProps& props);
    ~TForm() override;

    // Shows the form modally: every other window of the program takes no input until the form
    // closes, neither from the mouse and keyboard nor from assistive technology (modality.h).
    // Returns mrOk where an OK button ended the display, else mrNone; returns mrNone at once,
    // showing nothing, once the program is ending or while the form is shown modally already.
    int ShowModal();
    // Makes the form visible, brings it to the front and activates it.
    void Show();
    void Close();

    std::string Caption() const;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Visible() const;
    bool Modal() const { return modalLoop_ != nullptr; }
    TFormBorderStyle BorderStyle() const { return props_.BorderStyle; }
    // The outer size and the client size, in design pixels.
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // Makes the client area the given height, and the window with it; the width stays.
    void SetClientHeight(int height);
    // The height of the available area (without the desktop's panels) of the screen that holds
    // the window, in design pixels; of the primary screen while the window has never shown.
    int ScreenWorkAreaHeight() const;
    TBitBtn* DefaultButton() const { return defaultButton_; }
    // The control that has the focus within the form, or nullptr.
    TWinControl* ActiveControl() const;

    QWidget* ClientHandle() const override;
    QWidget* Window() const { return Handle(); }

    struct Impl; // form_p.h
    Impl& Internals() const { return *impl_; }

private:
    friend class TWinControl;
    friend class TBitBtn;
    void AddControl(TWinControl* control);
    void SetDefaultButton(TBitBtn* button) { defaultButton_ = button; }
    // What ShowModal returns: set by an OK button that ends the modal display.
    void SetModalResult(int result) { modalResult_ = result; }
    void PrepareShow();
    // Moves the window to the place it is meant for (designed, centred or where the user left
    // it), fitted into the screen that holds that place.
    void PlaceForShowing();
    void SavePlace();
    // Shows the prepared window, brings it to the front and activates it.
    void MapWindow();

    TFormProps props_;
    std::unique_ptr<Impl> impl_;
    TColor color_;
    std::vector<TWinControl*> tabOrder_;
    TBitBtn* defaultButton_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
    bool shownBefore_ = false;
};

} // namespace platform
