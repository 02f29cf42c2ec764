// The stored description of the notice "Sie haben was vergessen".
#pragma once

#include "platform/qt/description.h"

namespace ui {

using namespace platform;

template <class F>
struct TMissingInputFormDfm {
    static constexpr TFormProps Form{.Caption = "Sie haben was vergessen", .Left = 263, .Top = 115, .ClientWidth = 317,
                                     .ClientHeight = 214, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SansSerifBold, .ActiveControl = Control<&F::OKBtn>};

    static constexpr TBevelProps Bevel1{.Left = 8, .Top = 8, .Width = 300, .Height = 161,
                                        .Shape = TBevelShape::bsFrame, .Style = TBevelStyle::bsLowered};
    static constexpr TBitBtnProps OKBtn{.Left = 112, .Top = 180, .Width = 77, .Height = 27, .TabOrder = 0,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKBtnClick>};
    static constexpr TMemoProps Memo1{.Left = 64, .Top = 56, .Width = 185, .Height = 89, .TabOrder = 1,
        .Lines = "Sie müssen zunächst einen\n"
                 "Monat sowie ein Datum\n"
                 "auswählen, und ein Jahr\n"
                 "eintippen, bevor Sie den\n"
                 "OKbefehlsschaltfläche\n"
                 "auswählen.\n",
        .Color = clAqua, .ReadOnly = true};
};

} // namespace ui
