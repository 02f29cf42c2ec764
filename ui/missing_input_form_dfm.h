// The stored description of the notice "Sie haben was vergessen".
#pragma once

#include "ui/bevel_notice_dfm.h"

namespace ui::dfm {

// The memo ends at 56 + 89 = 145, inside the frame's lower edge at 8 + 161 = 169.
inline constexpr TBevelNoticeSettings MissingInputNotice{
    .Caption = "Sie haben was vergessen",
    .BevelTop = 8, .BevelHeight = 161,
    .MemoLeft = 64, .MemoTop = 56, .MemoWidth = 185, .MemoHeight = 89, .MemoReadOnly = true,
    .Lines = "Sie müssen zunächst einen\n"
             "Monat sowie ein Datum\n"
             "auswählen, und ein Jahr\n"
             "eintippen, bevor Sie den\n"
             "OKbefehlsschaltfläche\n"
             "auswählen.\n"};

// F must have OKBtn and OKBtnClick, whose addresses the shared description takes for ActiveControl
// and OnClick.
template <class F>
using TMissingInputFormDfm = TBevelNoticeDfm<F, MissingInputNotice>;

} // namespace ui::dfm
