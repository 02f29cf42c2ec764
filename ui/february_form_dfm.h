// The stored description of the notice "Februar ist von kurzer Dauer".
#pragma once

#include "platform/qt/description.h"

namespace ui {

using namespace platform;

template <class F>
struct TFebruaryFormDfm {
    static constexpr TFormProps Form{.Caption = "Februar ist von kurzer Dauer", .Left = 263, .Top = 115, .ClientWidth = 317,
                                     .ClientHeight = 214, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SansSerifBold, .ActiveControl = Control<&F::OKBtn>};

    static constexpr TBevelProps Bevel1{.Left = 8, .Top = 0, .Width = 300, .Height = 177,
                                        .Shape = TBevelShape::bsFrame, .Style = TBevelStyle::bsLowered};
    static constexpr TBitBtnProps OKBtn{.Left = 112, .Top = 180, .Width = 77, .Height = 27, .TabOrder = 0,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKBtnClick>};
    static constexpr TMemoProps Memo1{.Left = 56, .Top = 8, .Width = 201, .Height = 161, .TabOrder = 1,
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
                 "daß es einen Rest gibt.\n",
        .Color = clAqua, .ReadOnly = false};
};

} // namespace ui
