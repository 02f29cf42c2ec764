// The main window: two lists, the year field, three buttons and the result line. Its OK handler is
// the one place where the date rules are called; it also shows the notices, the help window and
// the About box, and its closing ends the program.
#pragma once

#include "platform/qt/forms.h"
#include "rules/month_start.h"
#include "ui/weekday_form_dfm.h"

namespace ui {

class TWeekdayForm : public platform::TForm {
    using Dfm = dfm::TWeekdayFormDfm<TWeekdayForm>;

public:
    TWeekdayForm() : TForm(Dfm::Form) {}

    platform::TLabel MonthLabel{this, Dfm::MonthLabel};
    platform::TLabel DateLabel{this, Dfm::DateLabel};
    platform::TLabel YearLabel{this, Dfm::YearLabel};
    platform::TEdit YearEdit{this, Dfm::YearEdit};
    platform::TBitBtn OKbutt{this, Dfm::OKbutt};
    platform::TBitBtn HelpButt{this, Dfm::HelpButt};
    platform::TBitBtn CloseButt{this, Dfm::CloseButt};
    platform::TLabel MessageLabel{this, Dfm::MessageLabel};
    platform::TMainMenu MainMenu1{this, Dfm::MainMenu1};
    platform::TMenuItem Help1{MainMenu1, Dfm::Help1};
    platform::TMenuItem Whatdo{Help1, Dfm::Whatdo};
    platform::TMenuItem About{Help1, Dfm::About};
    platform::TListBox MonthListBox{this, Dfm::MonthListBox};
    platform::TListBox DateListBox{this, Dfm::DateListBox};
    platform::TMenuItem FileMenuItem{MainMenu1, Dfm::FileMenuItem};
    platform::TMenuItem Exit2{FileMenuItem, Dfm::Exit2};

    void WhatdoClick(platform::TObject* Sender);
    void AboutClick(platform::TObject* Sender);
    void OKbuttClick(platform::TObject* Sender);
    void FileMenuItemClick(platform::TObject* Sender);
    // Stores DayValue for a month from August to December, by the same month-start lookup as the
    // other months take: the handler hands those months here, and nothing else differs.
    void OKbutt2(platform::Smallint Year);
};

// The main window's unit-level state: 0 at start, written only by the month-start lookup.
extern rules::DayValueType DayValue;

extern TWeekdayForm* WeekdayForm;

} // namespace ui
