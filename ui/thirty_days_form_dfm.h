// The stored description of the notice "Einige Monaten haben nur 30 Tage".
#pragma once

#include "platform/qt/description.h"

namespace ui {

using namespace platform;

template <class F>
struct TThirtyDaysFormDfm {
    static constexpr TFormProps Form{.Caption = "Einige Monaten haben nur 30 Tage", .Left = 263, .Top = 115, .ClientWidth = 317,
                                     .ClientHeight = 214, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SansSerifBold, .ActiveControl = Control<&F::OKBtn>};

    static constexpr TBevelProps Bevel1{.Left = 8, .Top = 8, .Width = 300, .Height = 161,
                                        .Shape = TBevelShape::bsFrame, .Style = TBevelStyle::bsLowered};
    static constexpr TBitBtnProps OKBtn{.Left = 112, .Top = 180, .Width = 77, .Height = 27, .TabOrder = 0,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKBtnClick>};
    static constexpr TMemoProps Memo1{.Left = 56, .Top = 40, .Width = 201, .Height = 105, .TabOrder = 1,
        .Lines = "April, Juni, September und \n"
                 "November haben je nur 30 Tage.\n"
                 "\n"
                 "Wählen Sie eine Nummer \n"
                 "zwischen 1 und 30 (alle beide\n"
                 "auch gültig) wenn es um diese\n"
                 "Monate geht.\n",
        .Color = clAqua, .ReadOnly = false};
};

} // namespace ui
