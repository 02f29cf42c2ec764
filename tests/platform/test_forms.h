// Small forms of the tests' own, built from description records as the program's windows are.
// Each test builds a fresh instance, so that its first showing is its own; RunWithProbeForms
// supplies the application object and a main form of these tests' own.
#pragma once

#include "platform/qt/application.h"
#include "platform/qt/description.h"
#include "platform/qt/forms.h"
#include "tests/support/platform_fixture.h"

namespace test_forms {

using namespace platform;

// A dialog with a list, an edit, the three button kinds and a label. The controls are declared in
// an order unlike their tab order. Each button's click event counts.
template <class F>
struct TProbeFormDfm {
    static constexpr TFormProps Form{.Caption = "Probe", .Left = 10, .Top = 20, .ClientWidth = 300,
                                     .ClientHeight = 200, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace};

    static constexpr TListBoxProps List{.Left = 8, .Top = 8, .Width = 100, .Height = 60, .TabOrder = 0,
                                        .Items = "eins\nzwei\ndrei\n"};
    static constexpr TEditProps Edit{.Left = 120, .Top = 8, .Width = 80, .Height = 24, .TabOrder = 1,
                                     .MaxLength = 4};
    static constexpr TBitBtnProps OKBtn{.Left = 8, .Top = 150, .Width = 77, .Height = 27, .TabOrder = 2,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKClick>};
    static constexpr TBitBtnProps CloseBtn{.Left = 96, .Top = 150, .Width = 89, .Height = 33, .TabOrder = 3,
                                           .Kind = TBitBtnKind::bkClose, .OnClick = Handler<&F::CloseClick>};
    static constexpr TBitBtnProps HelpBtn{.Left = 196, .Top = 150, .Width = 89, .Height = 33, .TabOrder = 4,
                                          .Kind = TBitBtnKind::bkHelp, .OnClick = Handler<&F::HelpClick>};
    static constexpr TLabelProps Label{.Left = 8, .Top = 100, .Width = 4, .Height = 16, .Caption = "Beschriftung"};
};

class TProbeForm : public TForm {
    using Dfm = TProbeFormDfm<TProbeForm>;

public:
    explicit TProbeForm(const TFormProps& props = Dfm::Form) : TForm(props) {}

    TBitBtn HelpBtn{this, Dfm::HelpBtn};
    TEdit Edit{this, Dfm::Edit};
    TBitBtn CloseBtn{this, Dfm::CloseBtn};
    TLabel Label{this, Dfm::Label};
    TListBox List{this, Dfm::List};
    TBitBtn OKBtn{this, Dfm::OKBtn};

    int okClicks = 0;
    int closeClicks = 0;
    int helpClicks = 0;

    void OKClick(TObject*) { ++okClicks; }
    void CloseClick(TObject*) { ++closeClicks; }
    void HelpClick(TObject*) { ++helpClicks; }

    static constexpr const TFormProps& Props = Dfm::Form;
};

// A dialog with the four kinds of memo, an edit and an OK button whose click event counts.
template <class F>
struct TMemoFormDfm {
    static constexpr TFormProps Form{.Caption = "Memos", .Left = 40, .Top = 30, .ClientWidth = 320,
                                     .ClientHeight = 240, .BorderStyle = TFormBorderStyle::bsDialog};

    static constexpr TMemoProps Editable{.Left = 8, .Top = 8, .Width = 140, .Height = 60, .TabOrder = 0,
                                         .Lines = "eins\nzwei\n"};
    static constexpr TMemoProps ReadOnly{.Left = 160, .Top = 8, .Width = 140, .Height = 60, .TabOrder = 1,
                                         .Lines = "fest\n", .ReadOnly = true};
    static constexpr TMemoProps NoReturns{.Left = 8, .Top = 80, .Width = 140, .Height = 60, .TabOrder = 2,
                                          .Lines = "ohne\n", .WantReturns = false};
    static constexpr TMemoProps Disabled{.Left = 160, .Top = 80, .Width = 140, .Height = 60, .TabOrder = 3,
                                         .Lines = "aus\n", .Enabled = false};
    static constexpr TEditProps Edit{.Left = 8, .Top = 160, .Width = 80, .Height = 24, .TabOrder = 4};
    static constexpr TBitBtnProps OKBtn{.Left = 120, .Top = 200, .Width = 77, .Height = 27, .TabOrder = 5,
                                        .Kind = TBitBtnKind::bkOK, .OnClick = Handler<&F::OKClick>};
};

class TMemoForm : public TForm {
    using Dfm = TMemoFormDfm<TMemoForm>;

public:
    TMemoForm() : TForm(Dfm::Form) {}

    TMemo Editable{this, Dfm::Editable};
    TMemo ReadOnly{this, Dfm::ReadOnly};
    TMemo NoReturns{this, Dfm::NoReturns};
    TMemo Disabled{this, Dfm::Disabled};
    TEdit Edit{this, Dfm::Edit};
    TBitBtn OKBtn{this, Dfm::OKBtn};

    int okClicks = 0;
    void OKClick(TObject*) { ++okClicks; }
};

// A sizeable window with a menu bar whose "&Help" entry shares its letter with a Help button. The
// click events of the two drop-down entries and of the button count.
template <class F>
struct TMenuFormDfm {
    static constexpr TFormProps Form{.Caption = "Menü", .Left = 50, .Top = 60, .Width = 400, .Height = 300};

    static constexpr TMainMenuProps Menu{};
    static constexpr TMenuItemProps FileItem{.Caption = "&File", .MenuIndex = 0,
                                             .OnClick = Handler<&F::FileOpened>};
    static constexpr TMenuItemProps FileEnd{.Caption = "&Ende", .MenuIndex = 0};
    static constexpr TMenuItemProps HelpItem{.Caption = "&Help", .MenuIndex = 1,
                                             .OnClick = Handler<&F::HelpOpened>};
    static constexpr TMenuItemProps HelpTopic{.Caption = "&Inhalt", .MenuIndex = 0,
                                              .OnClick = Handler<&F::TopicChosen>};
    static constexpr TEditProps Edit{.Left = 8, .Top = 8, .Width = 80, .Height = 24, .TabOrder = 0};
    static constexpr TBitBtnProps HelpBtn{.Left = 8, .Top = 60, .Width = 89, .Height = 33, .TabOrder = 1,
                                          .Kind = TBitBtnKind::bkHelp, .OnClick = Handler<&F::HelpPressed>};
};

class TMenuForm : public TForm {
    using Dfm = TMenuFormDfm<TMenuForm>;

public:
    TMenuForm() : TForm(Dfm::Form) {}

    TMainMenu Menu{this, Dfm::Menu};
    TMenuItem HelpItem{Menu, Dfm::HelpItem};
    TMenuItem HelpTopic{HelpItem, Dfm::HelpTopic};
    TMenuItem FileItem{Menu, Dfm::FileItem};
    TMenuItem FileEnd{FileItem, Dfm::FileEnd};
    TEdit Edit{this, Dfm::Edit};
    TBitBtn HelpBtn{this, Dfm::HelpBtn};

    int fileOpens = 0;
    int helpOpens = 0;
    int topicChoices = 0;
    int helpPresses = 0;
    void FileOpened(TObject*) { ++fileOpens; }
    void HelpOpened(TObject*) { ++helpOpens; }
    void TopicChosen(TObject*) { ++topicChoices; }
    void HelpPressed(TObject*) { ++helpPresses; }
};

// A form with no controls, built from whatever form record the test gives.
class TBareForm : public TForm {
public:
    explicit TBareForm(const TFormProps& props) : TForm(props) {}
};

// A dialog in the bold sans font, with controls in the form's font and in fonts of their own.
template <class F>
struct TFontFormDfm {
    static constexpr TFormProps Form{.Caption = "Schriften", .ClientWidth = 300, .ClientHeight = 200,
                                     .BorderStyle = TFormBorderStyle::bsDialog, .Font = SansSerifBold};

    static constexpr TLabelProps SystemLabel{.Left = 8, .Top = 8, .Caption = "System", .ParentFont = false,
                                             .Font = SystemFont};
    static constexpr TListBoxProps List{.Left = 8, .Top = 30, .Width = 100, .Height = 60, .TabOrder = 0,
                                        .Items = "eins\n"};
    static constexpr TLabelProps ParentLabel{.Left = 120, .Top = 8, .Caption = "Geerbt"};
    static constexpr TMemoProps Memo{.Left = 120, .Top = 30, .Width = 100, .Height = 60, .TabOrder = 1,
                                     .Lines = "Text\n"};
    static constexpr TBitBtnProps OKBtn{.Left = 8, .Top = 150, .Width = 77, .Height = 27, .TabOrder = 2,
                                        .Kind = TBitBtnKind::bkOK, .ParentFont = false, .Font = SansSerifBold};
    static constexpr TLabelProps WrapLabel{.Left = 120, .Top = 100, .Width = 150, .Height = 39, .WordWrap = true};
};

class TFontForm : public TForm {
    using Dfm = TFontFormDfm<TFontForm>;

public:
    TFontForm() : TForm(Dfm::Form) {}

    TLabel SystemLabel{this, Dfm::SystemLabel};
    TListBox List{this, Dfm::List};
    TLabel ParentLabel{this, Dfm::ParentLabel};
    TMemo Memo{this, Dfm::Memo};
    TBitBtn OKBtn{this, Dfm::OKBtn};
    TLabel WrapLabel{this, Dfm::WrapLabel};
};

// The main form of these tests: a sizeable window at its designed place with a Help button whose
// click event counts.
template <class F>
struct TMainProbeFormDfm {
    static constexpr TFormProps Form{.Caption = "Hauptfenster", .Left = 200, .Top = 100, .Width = 400,
                                     .Height = 300};
    static constexpr TBitBtnProps HelpBtn{.Left = 8, .Top = 8, .Width = 89, .Height = 33, .TabOrder = 0,
                                          .Kind = TBitBtnKind::bkHelp, .OnClick = Handler<&F::HelpClick>};
};

class TMainProbeForm : public TForm {
    using Dfm = TMainProbeFormDfm<TMainProbeForm>;

public:
    TMainProbeForm() : TForm(Dfm::Form) {}

    TBitBtn HelpBtn{this, Dfm::HelpBtn};

    int helpClicks = 0;
    void HelpClick(TObject*) { ++helpClicks; }
};

// The main form while RunWithProbeForms runs.
inline TMainProbeForm* MainProbe = nullptr;

// Creates the application object on the offscreen platform with a TMainProbeForm as its main form,
// counts beeps, shows the main form, then runs the QtTest object. Returns QTest's exit code.
inline int RunWithProbeForms(int argc, char** argv, QObject& tests) {
    testing_support::UseOffscreenPlatform();
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    TApplication application(1, programArgv);
    testing_support::CountBeeps();
    application.CreateForm(MainProbe);
    MainProbe->Show();
    testing_support::Activate(MainProbe->Window());
    const int result = testing_support::RunTests(argc, argv, tests);
    MainProbe = nullptr;
    return result;
}

// Closes every window but the main probe form and makes that active, with no beeps counted.
inline void ResetProbes() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    if (!MainProbe->Visible()) {
        MainProbe->Show();
    }
    testing_support::Activate(MainProbe->Window());
    testing_support::ResetBeeps();
}

} // namespace test_forms
