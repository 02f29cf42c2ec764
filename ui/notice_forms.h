// The five notices that tell the user why an input was rejected. Each shows a fixed text and an
// OK button that closes it; the main window beeps and shows the one that is due, modally.
#pragma once

#include "platform/qt/forms.h"
#include "ui/february_form_dfm.h"
#include "ui/missing_input_form_dfm.h"
#include "ui/no_letters_form_dfm.h"
#include "ui/thirty_days_form_dfm.h"
#include "ui/year_range_form_dfm.h"

namespace ui {

// The layout that four of the notices share: a bevel framing a memo, and an OK button below.
// Dfm is the notice's own description; Self the notice's class.
template <template <class> class Dfm, class Self>
class TBevelNoticeForm : public platform::TForm {
    using D = Dfm<Self>;

public:
    TBevelNoticeForm() : TForm(D::Form) {}

    platform::TBitBtn OKBtn{this, D::OKBtn};
    platform::TBevel Bevel1{this, D::Bevel1};
    platform::TMemo Memo1{this, D::Memo1};

    void OKBtnClick(platform::TObject* /*Sender*/) { Close(); }
};

class TMissingInputForm : public TBevelNoticeForm<dfm::TMissingInputFormDfm, TMissingInputForm> {};
class TYearRangeForm : public TBevelNoticeForm<dfm::TYearRangeFormDfm, TYearRangeForm> {};
class TThirtyDaysForm : public TBevelNoticeForm<dfm::TThirtyDaysFormDfm, TThirtyDaysForm> {};
class TFebruaryForm : public TBevelNoticeForm<dfm::TFebruaryFormDfm, TFebruaryForm> {};

class TNoLettersForm : public platform::TForm {
    using Dfm = dfm::TNoLettersFormDfm<TNoLettersForm>;

public:
    TNoLettersForm() : TForm(Dfm::Form) {}

    platform::TBitBtn BitBtn1{this, Dfm::BitBtn1};
    platform::TMemo NoLettersMemo{this, Dfm::NoLettersMemo};

    void BitBtn1Click(platform::TObject* /*Sender*/) { Close(); }
};

extern TMissingInputForm* MissingInputForm;
extern TYearRangeForm* YearRangeForm;
extern TThirtyDaysForm* ThirtyDaysForm;
extern TFebruaryForm* FebruaryForm;
extern TNoLettersForm* NoLettersForm;

} // namespace ui
