// The stored description of the notice "Sie fallen aus dem Rahmen".
#pragma once

#include "ui/bevel_notice_dfm.h"

namespace ui::dfm {

inline constexpr TBevelNoticeSettings YearRangeNotice{
    .Caption = "Sie fallen aus dem Rahmen", .Top = 114,
    .BevelTop = 8, .BevelHeight = 161,
    .MemoLeft = 88, .MemoTop = 56, .MemoWidth = 137, .MemoHeight = 73, .MemoReadOnly = false,
    .Lines = "Sie müssen ein Jahr\n"
             "zwischen 1901 und\n"
             "2099 (all beide mit\n"
             "angeschlossen)\n"
             "eintippen.\n"};

template <class F>
using TYearRangeFormDfm = TBevelNoticeDfm<F, YearRangeNotice>;

} // namespace ui::dfm
