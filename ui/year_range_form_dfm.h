// The stored description of the notice "Sie fallen aus dem Rahmen".
#pragma once

#include "platform/qt/description.h"

namespace ui {

using namespace platform;

template <class F>
struct TYearRangeFormDfm {
    static constexpr TFormProps Form{.Caption = "Sie fallen aus dem Rahmen", .Left = 263, .Top = 114, .ClientWidth = 317,
                                     .ClientHeight = 214, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SansSerifBold, .ActiveControl = Control<&F::OKBtn>};

    static constexpr TBevelProps Bevel1{.Left = 8, .Top = 8, .Width = 300, .Height = 161,
                                        .Shape = TBevelShape::bsFrame, .Style = TBevelStyle::bsLowered};
    static constexpr TBitBtnProps OKBtn{.Left = 112, .Top = 180, .Width = 77, .Height = 27, .TabOrder = 0,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKBtnClick>};
    static constexpr TMemoProps Memo1{.Left = 88, .Top = 56, .Width = 137, .Height = 73, .TabOrder = 1,
        .Lines = "Sie müssen ein Jahr\n"
                 "zwischen 1901 und\n"
                 "2099 (all beide mit\n"
                 "angeschlossen)\n"
                 "eintippen.\n",
        .Color = clAqua, .ReadOnly = false};
};

} // namespace ui
