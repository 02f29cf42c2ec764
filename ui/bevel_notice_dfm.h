// What the four bevel notices share: a dialog of 317 x 214 centred at its first showing, a lowered
// frame around an aqua memo named by the caption, and an OK button below it. Each notice's own
// description gives only what differs: its caption, where the frame and the memo lie, whether the
// memo is read-only, and the text.
#pragma once

#include "platform/qt/description.h"

namespace ui::dfm {

// The descriptions read the layer's vocabulary unqualified; the names stay in this namespace,
// which holds descriptions only.
using namespace platform;

struct TBevelNoticeSettings {
    const char* Caption = "";
    int Top = 115; // the stored design position, never shown: the notice is centred
    int BevelTop = 8;
    int BevelHeight = 161;
    int MemoLeft = 0;
    int MemoTop = 0;
    int MemoWidth = 0;
    int MemoHeight = 0;
    bool MemoReadOnly = false;
    const char* Lines = "";
};

template <class F, const TBevelNoticeSettings& N>
struct TBevelNoticeDfm {
    static constexpr TFormProps Form{.Caption = N.Caption, .Left = 263, .Top = N.Top, .ClientWidth = 317,
                                     .ClientHeight = 214, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SansSerifBold, .ActiveControl = Control<&F::OKBtn>};

    static constexpr TBevelProps Bevel1{.Left = 8, .Top = N.BevelTop, .Width = 300, .Height = N.BevelHeight,
                                        .Style = TBevelStyle::bsLowered};
    static constexpr TBitBtnProps OKBtn{.Left = 112, .Top = 180, .Width = 77, .Height = 27, .TabOrder = 0,
                                        .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                        .OnClick = Handler<&F::OKBtnClick>};
    // No label stands beside the text: assistive technology names the memo by the notice's caption.
    static constexpr TMemoProps Memo1{.Left = N.MemoLeft, .Top = N.MemoTop, .Width = N.MemoWidth,
                                      .Height = N.MemoHeight, .TabOrder = 1, .Lines = N.Lines, .Color = clAqua,
                                      .ReadOnly = N.MemoReadOnly, .AccessibleName = N.Caption};
};

} // namespace ui::dfm
