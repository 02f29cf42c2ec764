// The help window, which tells in four steps how to use the main window, and the About box, which
// names the program, its version and the terms on which it is passed on.
#pragma once

#include "platform/qt/forms.h"
#include "ui/about_box_dfm.h"
#include "ui/what_do_form_dfm.h"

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
    // The note names the licence file by its full path; where that lies beside the program, the
    // path is known only now.
    TAboutBox() : TForm(Dfm::Form) {
        if constexpr (LicenceBesideProgram) {
            std::string note = Dfm::Comments.Caption;
            const std::string_view name = TAGWENDER_LICENCE_FILE;
            note.replace(note.rfind(name), name.size(), LicenceFile());
            Comments.SetCaption(note);
        }
    }

    platform::TPanel Panel1{this, Dfm::Panel1};
    platform::TBitBtn OKButton{this, Dfm::OKButton};
    platform::TImage ProgramIcon{&Panel1, Dfm::ProgramIcon};
    platform::TLabel ProductName{&Panel1, Dfm::ProductName};
    platform::TLabel Version{&Panel1, Dfm::Version};
    platform::TLabel Copyright{&Panel1, Dfm::Copyright};
    platform::TLabel Comments{&Panel1, Dfm::Comments};

    void OKButtonClick(platform::TObject* /*Sender*/) { Close(); }
};

extern TWhatDoForm* WhatDoForm;
extern TAboutBox* AboutBox;

} // namespace ui
