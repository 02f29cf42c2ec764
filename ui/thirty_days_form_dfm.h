// The stored description of the notice "Einige Monaten haben nur 30 Tage".
#pragma once

#include "ui/bevel_notice_dfm.h"

namespace ui::dfm {

// The last lines tell the user that 1 and 30 are themselves valid for these months. The memo is
// not read-only, so its text can be edited while the notice is open.
inline constexpr TBevelNoticeSettings ThirtyDaysNotice{
    .Caption = "Einige Monaten haben nur 30 Tage",
    .BevelTop = 8, .BevelHeight = 161,
    .MemoLeft = 56, .MemoTop = 40, .MemoWidth = 201, .MemoHeight = 105, .MemoReadOnly = false,
    .Lines = "April, Juni, September und \n"
             "November haben je nur 30 Tage.\n"
             "\n"
             "Wählen Sie eine Nummer \n"
             "zwischen 1 und 30 (alle beide\n"
             "auch gültig) wenn es um diese\n"
             "Monate geht.\n"};

// F stays open so that a form class can pass itself.
template <class F>
using TThirtyDaysFormDfm = TBevelNoticeDfm<F, ThirtyDaysNotice>;

} // namespace ui::dfm
