/*
 * Passes the eight global form pointers to CreateForm one by one; the main window's handlers later
 * dereference them without a null check, so this has to run before any click.
 */
#include "ui/start_up.h"

#include "platform/qt/application.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

namespace ui {

void CreateForms(platform::TApplication& application) {
    application.CreateForm(WeekdayForm);
    application.CreateForm(AboutBox);
    application.CreateForm(WhatDoForm);
    application.CreateForm(MissingInputForm);
    application.CreateForm(YearRangeForm);
    application.CreateForm(ThirtyDaysForm);
    application.CreateForm(FebruaryForm);
    application.CreateForm(NoLettersForm);
}

} // namespace ui
