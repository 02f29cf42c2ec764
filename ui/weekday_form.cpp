#include "ui/weekday_form.h"

#include "platform/qt/forms.h"
#include "rules/date_check.h"
#include "rules/weekday_result.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"

namespace ui {

using platform::MessageBeep;
using platform::Smallint;
using platform::TObject;

rules::DayValueType DayValue = 0;
TWeekdayForm* WeekdayForm = nullptr;

namespace {

// The notice for a rejection: the date check's outcome, or Letters for a year text that is not an
// integer, which the check raises as the conversion failure and the OK handler catches.
platform::TForm& NoticeFor(rules::NoticeKind kind) {
    switch (kind) {
    case rules::NoticeKind::MissingInput:
        return *MissingInputForm;
    case rules::NoticeKind::YearRange:
        return *YearRangeForm;
    case rules::NoticeKind::ThirtyDays:
        return *ThirtyDaysForm;
    case rules::NoticeKind::February:
        return *FebruaryForm;
    case rules::NoticeKind::Letters:
        break;
    }
    return *NoLettersForm;
}

Smallint SelectedIndex(const platform::TListBox& list) {
    return static_cast<Smallint>(list.ItemIndex());
}

} // namespace

void TWeekdayForm::WhatdoClick(TObject* /*Sender*/) {
    WhatDoForm->ShowModal();
}

void TWeekdayForm::AboutClick(TObject* /*Sender*/) {
    AboutBox->Show();
}

void TWeekdayForm::FileMenuItemClick(TObject* /*Sender*/) {
    Close();
}

void TWeekdayForm::OKbuttClick(TObject* /*Sender*/) {
    try {
        const rules::CheckOutcome outcome =
            rules::CheckDate(YearEdit.Text(), SelectedIndex(MonthListBox), SelectedIndex(DateListBox));
        if (!outcome.IsAccepted()) {
            MessageBeep(0);
            NoticeFor(outcome.Kind()).ShowModal();
        } else if (const Smallint year = outcome.Date().Year; MonthListBox.ItemIndex() <= 6) {
            rules::StoreDayValue(year, SelectedIndex(MonthListBox), SelectedIndex(DateListBox), DayValue);
        } else {
            OKbutt2(year);
        }
        if (const auto result = rules::ResultFor(DayValue)) {
            MessageLabel.SetCaption(result->Line);
            SetColor(result->Color);
            // A line that merely stays after a notice is no answer.
            if (outcome.IsAccepted()) {
                MessageLabel.Announce();
            }
        }
    } catch (...) {
        // Whatever failed, in practice a year text that is not an integer: the letters notice,
        // then the inputs start afresh. The line, the colour and DayValue stay.
        MessageBeep(0);
        NoticeFor(rules::NoticeKind::Letters).ShowModal();
        YearEdit.SetText("");
        MonthListBox.SetItemIndex(-1);
        DateListBox.SetItemIndex(-1);
    }
}

void TWeekdayForm::OKbutt2(Smallint Year) {
    rules::StoreDayValue(Year, SelectedIndex(MonthListBox), SelectedIndex(DateListBox), DayValue);
}

} // namespace ui
