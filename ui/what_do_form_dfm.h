// The stored description of the help window.
#pragma once

#include "platform/qt/description.h"

namespace ui::dfm {

// The descriptions read the layer's vocabulary unqualified; the names stay in this namespace,
// which holds descriptions only.
using namespace platform;

template <class F>
struct TWhatDoFormDfm {
    // The size is that of the client area, so the controls can be checked against it directly: the
    // memo fills the full width of 361 and ends at 8 + 225 = 233, and the button runs from 244 to
    // 271 of 289. Focus starts on the button, not in the memo, although the memo takes up most of
    // the window.
    static constexpr TFormProps Form{.Caption = "Wie sollte ich es machen, denn?", .Left = 268, .Top = 142,
                                     .ClientWidth = 361, .ClientHeight = 289,
                                     .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SansSerifBold, .ActiveControl = Control<&F::OKBtn>};

    static constexpr TBitBtnProps OKBtn{.Left = 136, .Top = 244, .Width = 77, .Height = 27, .TabOrder = 0,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKBtnClick>};
    static constexpr TMemoProps Memo1{.Left = 0, .Top = 8, .Width = 361, .Height = 225, .TabOrder = 1,
        .Lines = "Um den Wochentag eines bestimmten Datum aus der\n"
                 "Vergangenheit oder in der Zukunft ausfindig zu machen:\n"
                 "\n"
                 "1) Wählen Sie einen Monat von der Liste oben links aus.\n"
                 "\n"
                 "2) Wählen Sie ein Datum von der Liste oben rechts aus.\n"
                 "\n"
                 "3) Tippen Sie ein Jahr im Textfeld im Mitte des Fensters.\n"
                 "\n"
                 "4) Wählen Sie den OKbefehlsschaltfläche aus.\n"
                 "   Der entsprechende Wochentag zeigt sich dann unten \n"
                 "   am Fenster.\n"
                 "\n"
                 "Um aus Tagwender auszugehen:\n"
                 "Wählen Sie die Abbrechbefehlsschaltfläche\n"
                 "(Close) aus.\n"
                 "\n",
        .Color = clAqua, .ReadOnly = true,
        // No label stands beside the text: assistive technology names the memo by the caption.
        .AccessibleName = Form.Caption};
};

} // namespace ui::dfm
