// The stored description of the main window: its settings and one control a line.
#pragma once

#include "platform/qt/description.h"

namespace ui::dfm {

// The descriptions read the layer's vocabulary unqualified; the names stay in this namespace,
// which holds descriptions only.
using namespace platform;

// F is the form class itself, which names this template inside its own body while still
// incomplete. That works because the initializers below are instantiated on use, when members such
// as &F::OKbuttClick are known. Renaming a handler or control in the form therefore breaks the
// build here.
template <class F>
struct TWeekdayFormDfm {
    static constexpr TFormProps Form{.Caption = "Tagwender", .Left = 207, .Top = 119, .Width = 530, .Height = 365,
                                     .BorderStyle = TFormBorderStyle::bsSizeable, .Color = clSilver,
                                     .Font = SystemFont};

    // The order is part of the logic, since the OK handler passes the zero-based index on as the
    // month. Juli is 6 and is stored directly, August is 7 and goes through OKbutt2; with nothing
    // selected the index is -1.
    static constexpr TListBoxProps MonthListBox{.Left = 160, .Top = 40, .Width = 121, .Height = 97, .TabOrder = 0,
        .Items = "Januar\nFebruar\nMärz\nApril\nMai\nJuni\nJuli\nAugust\nSeptember\nOktober\nNovember\nDezember\n",
        .ItemHeight = 16};
    // The index is one less than the day shown: "1" gives 0 and "31" gives 30. All 31 days are
    // offered for every month, so an impossible pair is turned down after OK and not here.
    static constexpr TListBoxProps DateListBox{.Left = 424, .Top = 40, .Width = 57, .Height = 97, .TabOrder = 1,
        .Items = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n"
                 "21\n22\n23\n24\n25\n26\n27\n28\n29\n30\n31\n",
        .ItemHeight = 16};
    // Four characters are enough for 1901 to 2099, but the limit does not keep letters out: "abcd"
    // fits, and ends in the OK handler's catch block.
    static constexpr TEditProps YearEdit{.Left = 304, .Top = 160, .Width = 121, .Height = 24, .TabOrder = 2,
                                         .Text = "", .MaxLength = 4};
    // The lists and the year field have no handler of their own, so a changed choice has no effect
    // on the result line until this button is clicked.
    static constexpr TBitBtnProps OKbutt{.Left = 64, .Top = 208, .Width = 89, .Height = 33, .TabOrder = 3,
                                         .Kind = TBitBtnKind::bkOK, .OnClick = Handler<&F::OKbuttClick>};
    // A Close button closes its form without calling its OnClick: FileMenuItemClick never runs
    // from here. Closing the main window ends the program, as the handler would.
    static constexpr TBitBtnProps CloseButt{.Left = 208, .Top = 208, .Width = 89, .Height = 33, .TabOrder = 4,
                                            .Kind = TBitBtnKind::bkClose,
                                            .OnClick = Handler<&F::FileMenuItemClick>};
    static constexpr TBitBtnProps HelpButt{.Left = 352, .Top = 208, .Width = 89, .Height = 33, .TabOrder = 5,
                                           .Kind = TBitBtnKind::bkHelp, .OnClick = Handler<&F::WhatdoClick>};
    static constexpr TLabelProps MonthLabel{.Left = 8, .Top = 40, .Width = 148, .Height = 16,
                                            .Caption = "Einen Monat erwählen:",
                                            .FocusControl = Control<&F::MonthListBox>};
    static constexpr TLabelProps DateLabel{.Left = 288, .Top = 40, .Width = 134, .Height = 16,
                                           .Caption = "Ein Datum erwählen:",
                                           .FocusControl = Control<&F::DateListBox>};
    // The limits are repeated in the text of the year range notice, so both must change together.
    static constexpr TLabelProps YearLabel{.Left = 8, .Top = 160, .Width = 286, .Height = 16,
                                           .Caption = "Ein Jahr zwischen 1901 und 2099 eintippen:",
                                           .FocusControl = Control<&F::YearEdit>};
    // Starts without text; the OK handler fills it. Announces goes with the handler's call to
    // Announce, made for accepted dates.
    static constexpr TLabelProps MessageLabel{.Left = 125, .Top = 255, .Width = 4, .Height = 16, .Caption = "",
                                              .Announces = true};

    // An entry with a drop-down fires its OnClick when the drop-down opens: opening the File menu
    // runs FileMenuItemClick and ends the program before "Ausgehen" can be chosen. That is
    // intended, and kept.
    static constexpr TMainMenuProps MainMenu1{};
    static constexpr TMenuItemProps FileMenuItem{.Caption = "&File", .MenuIndex = 0,
                                                 .OnClick = Handler<&F::FileMenuItemClick>};
    static constexpr TMenuItemProps Exit2{.Caption = "&Ausgehen", .MenuIndex = 0,
                                          .OnClick = Handler<&F::FileMenuItemClick>};
    static constexpr TMenuItemProps Help1{.Caption = "&Help", .MenuIndex = 1};
    static constexpr TMenuItemProps Whatdo{.Caption = "&Was sollte ich machen?", .MenuIndex = 0,
                                           .OnClick = Handler<&F::WhatdoClick>};
    // Opened with Show, so unlike the help window it is not modal.
    static constexpr TMenuItemProps About{.Caption = "&Über Tagwender", .MenuIndex = 1,
                                          .OnClick = Handler<&F::AboutClick>};
};

} // namespace ui::dfm
