// The stored description of the notice "Februar ist von kurzer Dauer".
#pragma once

#include "ui/bevel_notice_dfm.h"

namespace ui::dfm {

// The frame ends at 0 + 177 = 177, just above the OK button at 180; a taller one would run into
// it. Top keeps its default of 115.
inline constexpr TBevelNoticeSettings FebruaryNotice{
    .Caption = "Februar ist von kurzer Dauer",
    .BevelTop = 0, .BevelHeight = 177,
    .MemoLeft = 56, .MemoTop = 8, .MemoWidth = 201, .MemoHeight = 161, .MemoReadOnly = false,
    .Lines = "Februar hat nur 28 Tage pro\n"
             "Monat, außer in Schaltjahren,\n"
             "wann es 29 hat. Schaltjahre\n"
             "sind diejenigen, die man in\n"
             "vier teilen kann ohne einen\n"
             "übrigbleibenden Rest.\n"
             "Am Wendepunkt eines Jahr-\n"
             "hunderts, aber, ist es nur dann\n"
             "ein Schaltjahr, wenn das Jahr\n"
             "in vierhundert teilen läßt, ohne\n"
             "daß es einen Rest gibt.\n"};

// Binds the settings by reference, so they need static storage, and leaves open the one parameter
// that TBevelNoticeForm expects.
template <class F>
using TFebruaryFormDfm = TBevelNoticeDfm<F, FebruaryNotice>;

} // namespace ui::dfm
