// The stored description of the notice "Den Fingern eine Pause gönnen".
#pragma once

#include "platform/qt/description.h"

namespace ui::dfm {

// The descriptions read the layer's vocabulary unqualified; the names stay in this namespace,
// which holds descriptions only.
using namespace platform;

template <class F>
struct TNoLettersFormDfm {
    static constexpr TFormProps Form{.Caption = "Den Fingern eine Pause gönnen", .Left = 273, .Top = 104,
                                     .Width = 297, .Height = 270, .BorderStyle = TFormBorderStyle::bsSizeable,
                                     .Position = TPosition::poDesigned, .Color = clBtnFace, .Font = SystemFont};

    static constexpr TMemoProps NoLettersMemo{.Left = 40, .Top = 16, .Width = 185, .Height = 161, .TabOrder = 0,
        .Lines = "Sie müssen ein Jahr in\n"
                 "Zahlenformat eintippen,\n"
                 "nicht anhand Buchstaben.\n"
                 "\n"
                 "Tippen Sie, zB, das Jahr,\n"
                 "das dem Wendepunkt des\n"
                 "Jahrhunderts entspricht,\n"
                 "so: 2000\n"
                 "statt so: Zweitausend.\n",
        .Color = clLime, .Enabled = false, .WantReturns = false,
        // No label stands beside the text: assistive technology names the memo by the caption.
        .AccessibleName = Form.Caption};
    static constexpr TBitBtnProps BitBtn1{.Left = 88, .Top = 184, .Width = 89, .Height = 33, .TabOrder = 1,
                                          .Kind = TBitBtnKind::bkOK, .Margin = -1, .Spacing = 4,
                                          .OnClick = Handler<&F::BitBtn1Click>};
};

} // namespace ui::dfm
