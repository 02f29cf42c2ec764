// The help window, which tells in four steps how to use the main window, and the About box, which
// names the program, its version and the terms on which it is passed on.
#pragma once

#include "platform/qt/forms.h"
#include "ui/about_box_dfm.h"
#include "ui/what_do_form_dfm.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ui {

class TWhatDoForm : public platform::TForm {
    using Dfm = dfm::TWhatDoFormDfm<TWhatDoForm>;

public:
    TWhatDoForm() : TForm(Dfm::Form) {}

    platform::TBitBtn OKBtn{this, Dfm::OKBtn};
    platform::TMemo Memo1{this, Dfm::Memo1};

    void OKBtnClick(platform::TObject* /*Sender*/) { Close(); }
};

class TAboutBox : public platform::TForm {
    using Dfm = dfm::TAboutBoxDfm<TAboutBox>;

public:
    // The note names the licence file by its full path: by default the program's, which, where
    // it lies beside the program, is known only now. A path that needs more lines than the note
    // has room for makes the box taller (see FitNote).
    explicit TAboutBox(const std::string& licenceFile = LicenceFile()) : TForm(Dfm::Form) {
        std::string note = Dfm::Comments.Caption;
        const std::string_view name = TAGWENDER_LICENCE_FILE;
        note.replace(note.rfind(name), name.size(), licenceFile);
        Comments.SetCaption(note);
        FitNote();
    }

    platform::TPanel Panel1{this, Dfm::Panel1};
    platform::TBitBtn OKButton{this, Dfm::OKButton};
    platform::TImage ProgramIcon{&Panel1, Dfm::ProgramIcon};
    platform::TLabel ProductName{&Panel1, Dfm::ProductName};
    platform::TLabel Version{&Panel1, Dfm::Version};
    platform::TLabel Copyright{&Panel1, Dfm::Copyright};
    platform::TLabel Comments{&Panel1, Dfm::Comments};

    void OKButtonClick(platform::TObject* /*Sender*/) { Close(); }

private:
    // The lowest the note may reach in the panel: 3 px above its bevels (2 px), as low as four
    // lines of it reach in the designed panel.
    static constexpr int NoteBottom = Dfm::Panel1.Height - 5;

    // The note takes the lines its text needs. Where they reach below NoteBottom, the panel grows
    // by as much, the OK button moves down by as much and the box grows with them, as far as the
    // screen's available height allows; the note is cut only where the screen ends. A note that
    // fits keeps the designed layout.
    void FitNote() {
        const int needed = Comments.Top() + Comments.Height() - NoteBottom;
        if (needed <= 0) {
            return;
        }
        const int allowed = std::max(0, ScreenWorkAreaHeight() - Height());
        const int grow = std::min(needed, allowed);
        Panel1.SetBounds(Panel1.Left(), Panel1.Top(), Panel1.Width(), Panel1.Height() + grow);
        Comments.SetBounds(Comments.Left(), Comments.Top(), Comments.Width(),
                           std::max(0, Comments.Height() - (needed - grow)));
        OKButton.SetBounds(OKButton.Left(), OKButton.Top() + grow, OKButton.Width(), OKButton.Height());
        SetClientHeight(ClientHeight() + grow);
    }
};

extern TWhatDoForm* WhatDoForm;
extern TAboutBox* AboutBox;

} // namespace ui
