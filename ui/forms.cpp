/*
 * Defines the form pointers the two headers declare extern; all start null and must be set before
 * use.
 */
#include "ui/help_forms.h"
#include "ui/notice_forms.h"

namespace ui {

TAboutBox* AboutBox = nullptr;
TWhatDoForm* WhatDoForm = nullptr;
TMissingInputForm* MissingInputForm = nullptr;
TYearRangeForm* YearRangeForm = nullptr;
TThirtyDaysForm* ThirtyDaysForm = nullptr;
TFebruaryForm* FebruaryForm = nullptr;
TNoLettersForm* NoLettersForm = nullptr;

} // namespace ui
