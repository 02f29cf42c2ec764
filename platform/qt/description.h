// The vocabulary of stored form descriptions: one plain settings record per kind of control.
//
// A window's description is a set of constexpr records, one control a line, written with
// designated initialisers, so that a misspelt setting does not compile and a record of the wrong
// kind does not fit the control it is meant for. The records hold data only; the controls in
// forms.h build widgets from them. Every position and size is in pixels at 96 dpi, counted
// from the top-left corner of the parent's client area. Texts are UTF-8.
#pragma once

#include "platform/core/graphics.h"

#include <cstdint>

namespace platform {

class TForm;
class TObject;
class TWinControl;

// An event handler as the description names it: a plain function that forwards to a method of
// the form class. Handler<&TMyForm::ButtonClick> makes one.
using TNotifyEvent = void (*)(TForm& form, TObject* sender);

template <auto Method>
void InvokeHandler(TForm& form, TObject* sender);

template <class Form, class Base>
void InvokeHandlerOn(TForm& form, TObject* sender, void (Form::*method)(Base*)) {
    (static_cast<Form&>(form).*method)(sender);
}

template <auto Method>
void InvokeHandler(TForm& form, TObject* sender) {
    InvokeHandlerOn(form, sender, Method);
}

template <auto Method>
constexpr TNotifyEvent Handler = &InvokeHandler<Method>;

// A reference to one control of a form, as the form's ActiveControl or a label's FocusControl
// names it.
using TControlRef = TWinControl& (*)(TForm& form);

template <class Form, class Control>
Control& ControlOn(TForm& form, Control Form::*member) {
    return static_cast<Form&>(form).*member;
}

template <auto Member>
TWinControl& ResolveControl(TForm& form) {
    return ControlOn(form, Member);
}

template <auto Member>
constexpr TControlRef Control = &ResolveControl<Member>;

enum class TFontStyle : std::uint8_t { Regular, Bold };

// A font by its design name. The layer maps the names "System" and "MS Sans Serif" to stand-in
// fonts with the same metrics; Height is negative for a character height in pixels.
struct TFontProps {
    const char* Name = "System";
    int Height = -13;
    TFontStyle Style = TFontStyle::Regular;
    TColor Color = clWindowText;
};

constexpr TFontProps SystemFont{};
constexpr TFontProps SansSerifBold{.Name = "MS Sans Serif", .Height = -11, .Style = TFontStyle::Bold,
                                   .Color = clBlack};

enum class TFormBorderStyle : std::uint8_t {
    bsSizeable, // resizable frame with caption, system menu, minimise and maximise boxes
    bsDialog,   // fixed dialog frame with caption and system menu
};

enum class TPosition : std::uint8_t {
    poDesigned,     // at Left, Top the first time
    poScreenCenter, // centred on the screen the first time
};

// A form. Give either the outer size (Width, Height) or the client size (ClientWidth,
// ClientHeight); the other follows from the nominal frame metrics in form.h (TFrameMetrics).
struct TFormProps {
    const char* Caption = "";
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TPosition Position = TPosition::poDesigned;
    TColor Color = clBtnFace;
    TFontProps Font = SystemFont;
    TControlRef ActiveControl = nullptr;
};

// FocusControl: the control this label names. Assistive technology (screen readers) then reads the
// label's caption as that control's name; the label takes no keyboard shortcut by it and shows its
// caption as before, a "&" included. Announces: the label shows the form's answers; assistive
// technology sees it as a notification, which TLabel::Announce has a screen reader speak.
struct TLabelProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    const char* Caption = "";
    bool WordWrap = false;
    bool ParentFont = true;
    TFontProps Font = {};
    TControlRef FocusControl = nullptr;
    bool Announces = false;
};

struct TEditProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;
    const char* Text = "";
    int MaxLength = 0; // 0: no limit
};

// Items: one item a line, each line ended by '\n'.
struct TListBoxProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;
    const char* Items = "";
    int ItemHeight = 16;
};

// Lines: one line a line of text, each ended by '\n' ("\n" alone is an empty line).
// AccessibleName: what assistive technology reads as the memo's name; a memo with no label beside
// its text (a notice's) gives its form's caption here. A label whose FocusControl is the memo
// names it by its caption instead. Empty: the memo has no name of its own.
struct TMemoProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;
    const char* Lines = "";
    TColor Color = clWindow;
    bool ReadOnly = false;
    bool Enabled = true;
    bool WantReturns = true;
    bool WordWrap = true;
    const char* AccessibleName = "";
};

// A bevel is always a frame, the one shape the windows use.
enum class TBevelStyle : std::uint8_t { bsLowered, bsRaised };

struct TBevelProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TBevelStyle Style = TBevelStyle::bsLowered;
};

enum class TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised };

struct TPanelProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;
    TPanelBevel BevelInner = TPanelBevel::bvNone;
    TPanelBevel BevelOuter = TPanelBevel::bvRaised;
    int BevelWidth = 1;
    TColor Color = clBtnFace;
};

// Picture: the name of a picture among the program's resources (":/icons/..."), an icon. It is drawn
// at its own size from the image's top-left corner: stretching does not scale an icon, so the
// record has no setting for it.
struct TImageProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    const char* Picture = "";
};

// The kind gives a button its caption, its glyph and what a click does; every description names it.
enum class TBitBtnKind : std::uint8_t {
    bkOK,    // caption "OK", a tick, the default button; on a modal form it also ends the display
    bkClose, // caption "&Close", an open door; closes its form without running OnClick
    bkHelp,  // caption "&Help", a question mark; runs OnClick
};

// Margin -1 centres glyph and caption together, Spacing pixels apart; Margin >= 0 puts the glyph
// that far from the left edge and centres the caption in the room right of it (Spacing is then -1
// in the descriptions, and is not used).
struct TBitBtnProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;
    TBitBtnKind Kind = TBitBtnKind::bkOK;
    int Margin = -1;
    int Spacing = 4;
    bool ParentFont = true;
    TFontProps Font = {};
    TNotifyEvent OnClick = nullptr;
};

struct TMainMenuProps {};

// MenuIndex: the entry's place among its siblings.
struct TMenuItemProps {
    const char* Caption = "";
    int MenuIndex = 0;
    TNotifyEvent OnClick = nullptr;
};

} // namespace platform
