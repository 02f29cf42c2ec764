// The stored description of the About box.
#pragma once

#include "platform/qt/description.h"
#include "ui/licence_file.h"

namespace ui::dfm {

// The descriptions read the layer's vocabulary unqualified; the names stay in this namespace,
// which holds descriptions only.
using namespace platform;

template <class F>
struct TAboutBoxDfm {
    static constexpr TFormProps Form{.Caption = "Über Tagwender", .Left = 238, .Top = 104, .ClientWidth = 298,
                                     .ClientHeight = 213, .BorderStyle = TFormBorderStyle::bsDialog,
                                     .Position = TPosition::poScreenCenter, .Color = clBtnFace,
                                     .Font = SystemFont, .ActiveControl = Control<&F::OKButton>};

    static constexpr TPanelProps Panel1{.Left = 8, .Top = 8, .Width = 281, .Height = 161, .TabOrder = 0,
                                        .BevelInner = TPanelBevel::bvRaised, .BevelOuter = TPanelBevel::bvLowered,
                                        .BevelWidth = 1, .Color = clBtnFace};
    static constexpr TImageProps ProgramIcon{.Left = 24, .Top = 24, .Width = 33, .Height = 33,
                                             .Picture = ":/icons/programicon.png"};
    static constexpr TLabelProps ProductName{.Left = 88, .Top = 16, .Width = 111, .Height = 13,
                                             .Caption = "Tagwender", .ParentFont = false, .Font = SansSerifBold};
    static constexpr TLabelProps Version{.Left = 88, .Top = 40, .Width = 65, .Height = 13,
                                         .Caption = "Version 1.0", .ParentFont = false, .Font = SansSerifBold};
    static constexpr TLabelProps Copyright{.Left = 8, .Top = 80, .Width = 142, .Height = 13,
                                           .Caption = "© 2026 Tagwender-Entwickler", .ParentFont = false,
                                           .Font = SansSerifBold};
    static constexpr TLabelProps Comments{.Left = 8, .Top = 104, .Width = 262, .Height = 39,
        // One line a part; the path on a line of its own, which the label breaks after a slash
        // only where the path is too long for one.
        .Caption = "Freie Software unter der MIT-Lizenz.\n"
                   "Den Lizenztext finden Sie in der Datei\n" TAGWENDER_LICENCE_FILE ".",
        .WordWrap = true, .ParentFont = false, .Font = SansSerifBold};
    static constexpr TBitBtnProps OKButton{.Left = 111, .Top = 178, .Width = 77, .Height = 27, .TabOrder = 1,
                                           .Kind = TBitBtnKind::bkOK, .Margin = 2, .Spacing = -1,
                                           .ParentFont = false, .Font = SansSerifBold,
                                           .OnClick = Handler<&F::OKButtonClick>};
};

} // namespace ui::dfm
