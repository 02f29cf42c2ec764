// A seeded stress run on the program's real forms: random user actions on the main window, the
// notices, the help window and the About box, each followed by a check of the whole program state
// against a small model of the OK sequence written here (its own year conversion, and the weekday
// from std::chrono, not from the program's rules).
//
// TAGWENDER_STRESS_SEED and TAGWENDER_STRESS_ACTIONS choose the seed and the number of actions;
// the seed is printed at the start and in every failure, so that a failing run can be repeated.
// Closing the main window (Close button, Alt+C, the File menu) ends the application's event loop;
// the run then checks that every window is hidden and starts the loop again, as a restart.
#include "platform/qt/widgets/list_box_widget.h"
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

using namespace testing_support;
using platform::TColor;
using platform::TForm;

namespace {

// With no environment variables set, the seed and the number of actions are both fixed, so plain
// runs draw the same random numbers.
constexpr std::uint32_t DefaultSeed = 20240611;
constexpr long DefaultActions = 10000;

// An unset and an empty variable both give the fallback. Other text goes through strtol: "500x"
// counts as 500, and text with no leading number as 0. An action count of 0 or less makes the test
// loop end before its first session.
long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtol(text, nullptr, 10);
}

// ---- the reference model ---------------------------------------------------------------------

enum class Outcome { Accepted, Letters, MissingInput, YearRange, ThirtyDays, February };

// The year text as an integer: leading spaces, an optional sign, then decimal digits or "$" and
// hexadecimal digits, nothing after them. Nothing for any other text.
std::optional<long> ConvertYear(const QString& text) {
    // The position only moves forward through blanks, sign, "$" and digits, so the order of the
    // parts is fixed: "-$5" converts, "$-5" does not. Blanks are skipped only at the front; "199 "
    // fails at its last character.
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    }
    // A text that ends before its first digit, such as "+", "$" or one blank, is no number.
    // PressOk answers an empty year with MissingInput before it converts, so the user's empty
    // field does not come this way.
    if (i == text.size()) {
        return std::nullopt;
    }
    // No overflow check is needed for the model's year, which holds at most four characters: the
    // largest values are 9999 and $FFF = 4095. Example: " $7D0" skips the blank, takes base 16 and
    // gives 7, then 7 * 16 + 13 = 125, then 125 * 16 + 0 = 2000.
    long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        long digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        }
        // The first character that is no digit of the current base rejects the whole text; there
        // is no partial result. "19a5" stops at the "a", while "$1a5" accepts it as 10.
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return negative ? -value : value;
}

// What the user sees of the program and what the OK sequence reads.
struct Model {
    // Rows of the two lists, counted from 0, with -1 for no selection: month 3 and day 29 stand
    // for 30 April.
    int month = -1;
    int day = -1;
    QString year;
    // Stays 0 until the first accepted date. After that it lies between 1 and 37: the weekday of
    // the first of the month, 0 to 6, plus the day of the month.
    int dayValue = 0;
    QString line;
    TColor color = platform::clSilver;
    bool aboutVisible = false;
};

// One possible answer: the name that goes into the result line and the colour that the main window
// takes with it.
struct Weekday {
    const char* name;
    TColor color;
};

// By std::chrono's weekday encoding, Sunday first.
constexpr std::array<Weekday, 7> Weekdays{{{"Sunday", platform::clYellow},
                                           {"Monday", platform::clBlue},
                                           {"Tuesday", platform::clTeal},
                                           {"Wednesday", platform::clGreen},
                                           {"Thursday", platform::clAqua},
                                           {"Friday", platform::clRed},
                                           {"Saturday", platform::clFuchsia}}};

// Runs one press of OK on the model: returns the outcome and, for an accepted date or the letters
// notice, changes the model as the program must.
// One of three models of the date check (rules/date_check.h), kept apart on purpose: the others
// are ExpectedOutcome in tests/rules/str_to_int_test.cpp and ModelClassify in
// fuzz/fuzz_date_check.cpp, and a change of the rule changes all three.
Outcome PressOk(Model& model) {
    using namespace std::chrono;
    // The order of the checks decides which notice comes. Missing input goes first and leaves
    // everything as it is, so "x" without a day is MissingInput and the "x" stays in the field;
    // the same "x" with both rows chosen is Letters and clears all three inputs.
    if (model.year.isEmpty() || model.month < 0 || model.day < 0) {
        return Outcome::MissingInput;
    }
    const std::optional<long> value = ConvertYear(model.year);
    // Only the inputs are emptied. Line, colour and dayValue keep the last answer, because a
    // notice does not take back what the window shows.
    if (!value) {
        model.year.clear();
        model.month = -1;
        model.day = -1;
        return Outcome::Letters;
    }
    // Checked before the date is built, so a year out of range with an impossible day, such as 31
    // April 1800, gives YearRange and not ThirtyDays. Negative years end here too.
    if (*value < 1901 || *value > 2099) {
        return Outcome::YearRange;
    }
    const year y{static_cast<int>(*value)};
    const month m{static_cast<unsigned>(model.month + 1)};
    const year_month_day date{y, m, day{static_cast<unsigned>(model.day + 1)}};
    // Month rows run from 0 to 11 and day rows from 0 to 30, so a date can fail in two ways only:
    // a day after the end of February, or day 31 in a month of thirty days. Month row 1 therefore
    // tells them apart.
    if (!date.ok()) {
        return model.month == 1 ? Outcome::February : Outcome::ThirtyDays;
    }
    // The value counts from the weekday of the first of the month, not from that of the date. 1
    // January 1901 is a Tuesday: 2 + 0 + 1 = 3. For 31 December 2099 the month starts on a Tuesday
    // as well: 2 + 30 + 1 = 33, while the name and colour come from the date itself, a Thursday.
    const unsigned monthStart = weekday{sys_days{y / m / 1}}.c_encoding();
    model.dayValue = static_cast<int>(monthStart) + model.day + 1;
    const Weekday& result = Weekdays.at(weekday{sys_days{date}}.c_encoding());
    model.line = QStringLiteral("War/ist/wird ein %1.").arg(QLatin1String(result.name));
    model.color = result.color;
    return Outcome::Accepted;
}

// Gives null for an accepted date, which Run takes as the sign that no modal window may come up.
TForm* NoticeFor(Outcome outcome) {
    switch (outcome) {
    case Outcome::Letters:
        return ui::NoLettersForm;
    case Outcome::MissingInput:
        return ui::MissingInputForm;
    case Outcome::YearRange:
        return ui::YearRangeForm;
    case Outcome::ThirtyDays:
        return ui::ThirtyDaysForm;
    case Outcome::February:
        return ui::FebruaryForm;
    case Outcome::Accepted:
        break;
    }
    return nullptr;
}

// The OK button of a notice or of the help window.
QWidget* OkButtonOf(TForm* form) {
    if (form == ui::NoLettersForm) {
        return ui::NoLettersForm->BitBtn1.Handle();
    }
    if (form == ui::WhatDoForm) {
        return ui::WhatDoForm->OKBtn.Handle();
    }
    if (form == ui::MissingInputForm) {
        return ui::MissingInputForm->OKBtn.Handle();
    }
    if (form == ui::YearRangeForm) {
        return ui::YearRangeForm->OKBtn.Handle();
    }
    if (form == ui::ThirtyDaysForm) {
        return ui::ThirtyDaysForm->OKBtn.Handle();
    }
    if (form == ui::FebruaryForm) {
        return ui::FebruaryForm->OKBtn.Handle();
    }
    return nullptr;
}

// What a main-window action leads to, as far as windows go.
enum class Effect { Nothing, OkSequence, Help, Close };

// ---- the run ---------------------------------------------------------------------------------

class StressRun {
public:
    // Nothing in the program is touched yet: Start has to come before the first session, because
    // it takes the list of windows and the beep count that CheckState compares with.
    StressRun(std::uint32_t seed, long actions) : seed_(seed), total_(actions), random_(seed) {}

    long Done() const { return done_; }
    long Restarts() const { return restarts_; }
    long NoticesShown() const { return noticesTotal_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

    // Runs actions until they are used up, a failure, or an action that ends the program.
    void RunSession();
    // Checks the program after its event loop ended: every window hidden, nothing modal.
    void CheckEnded();

    // Runs once for all sessions, so the baselines also hold across restarts. The guarded pointers
    // turn null when a window is destroyed, which is how CheckState notices it. The timer belongs
    // to the application and also fires inside the nested event loop of a modal window, where the
    // test's own code is blocked.
    void Start() {
        forms_.clear();
        for (const auto& form : platform::Application->Forms()) {
            forms_.emplace_back(form->Window());
        }
        beepsAtStart_ = Beeps();
        watchdog_ = new QTimer(qApp);
        watchdog_->setInterval(50);
        QObject::connect(watchdog_, &QTimer::timeout, watchdog_, [this] { Watch(); });
        watchdog_->start();
    }

    // The timer's callback holds a pointer to this run, so the timer must be gone before the run
    // is destroyed. Deleting it also drops the connection, whose context object it is.
    void Stop() {
        delete watchdog_;
        watchdog_ = nullptr;
    }

private:
    // Draws from 0 to count - 1, so count must be at least 1. All random choices come through here
    // from one generator: one more, one fewer or a reordered draw changes every later action of a
    // seed. The standard leaves the distribution's algorithm open, so another standard library may
    // give other actions for the same seed.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    // Chance(30) holds for the draws 0 to 29 out of 0 to 99. It uses up one number whatever the
    // answer.
    bool Chance(int percent) { return Pick(100) < percent; }

    // Keeps the first failure and ignores later ones, which may only follow from it. The text is
    // put together at once, so that the log in it ends with what led to the failure. Fail does not
    // stop its caller; the loops ask Failed() and wind down.
    void Fail(const std::string& what) {
        if (!failure_.empty()) {
            return;
        }
        failure_ = "seed " + std::to_string(seed_) + ", action " + std::to_string(done_) + ": " + what +
                   "\n  repeat with TAGWENDER_STRESS_SEED=" + std::to_string(seed_) +
                   " TAGWENDER_STRESS_ACTIONS=" + std::to_string(total_) + "\n  last actions:";
        for (const std::string& entry : log_) {
            failure_ += "\n    " + entry;
        }
    }
    // Entries carry the number of actions finished before them, so the steps inside a modal window
    // have the same number as the action that opened it. Only the latest 20 are kept, which bounds
    // memory on long runs.
    void Log(std::string entry) {
        log_.push_back(std::to_string(done_) + " " + std::move(entry));
        if (log_.size() > 20) {
            log_.pop_front();
        }
    }
    template <class A, class B>
    void Expect(const A& actual, const B& expected, const char* what) {
        // Both values must have a debug stream operator. The temporary QDebug ends with its
        // statement, so its text is complete when Fail reads it. A mismatch is recorded, but the
        // caller carries on.
        if (!(actual == expected)) {
            QString text;
            QDebug(&text) << what << "is" << actual << "expected" << expected;
            Fail(text.toStdString());
        }
    }

    void Act();
    void CheckState();
    void Watch();

    // Main-window actions.
    void ClickItem(platform::TListBox& box, int row);
    void FocusYearAtEnd();
    void TypeYear(const QString& text, bool replace);
    void KeyToMain(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    Effect EffectOfEnter(QWidget* focus) const;
    void Run(Effect effect, const std::function<void()>& action);
    void ExpectModal(TForm* form, const std::function<void()>& action);
    void DriveModal(QWidget* modal, TForm* expected, int generation);
    void ActivateMain();

    std::uint32_t seed_;
    long total_;
    long done_ = 0;
    long restarts_ = 0;
    long noticesTotal_ = 0; // notices and help windows
    // Help windows are counted in noticesTotal_ as well; the difference of the two is the number
    // of beeps due, since help opens without one.
    long helpTotal_ = 0;
    std::mt19937 random_;
    Model model_;
    std::string failure_;
    std::deque<std::string> log_;
    std::vector<QPointer<QWidget>> forms_;
    std::map<TForm*, QPoint> movedTo_; // where each notice was last moved while shown
    int beepsAtStart_ = 0;
    // Taken anew at the start of each action, for the beeps of that action alone; beepsAtStart_
    // stays put for the sum over the whole run.
    int beepsBefore_ = 0;
    int noticesInAction_ = 0;
    // Tells which poll for a modal window is current. ExpectModal raises it for a new poll, and
    // DriveModal raises it again when it takes the window, so a callback with an older number
    // returns without acting.
    int generation_ = 0;
    // True only while an action that must open a modal window is running. Watch treats a modal
    // window at any other time as a failure.
    bool modalExpected_ = false;
    QElapsedTimer modalClock_;
    QTimer* watchdog_ = nullptr;
};

// The About box is not modal and may stay open and active over many actions, so actions on the
// main window first bring the activation back to it.
void StressRun::ActivateMain() {
    QWidget* window = ui::WeekdayForm->Window();
    if (QApplication::activeWindow() != window) {
        Activate(window);
    }
}

// Clicks an item, scrolled into view first.
void StressRun::ClickItem(platform::TListBox& box, int row) {
    auto* list = static_cast<platform::detail::ListBoxWidget*>(box.Handle());
    list->scrollToRow(row);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->itemRect(row).center());
}

// The click lands at a random place in the text and End then moves the cursor behind the last
// character. The model appends and chops at the end, so typing, pasting and Backspace would all
// drift from it with the cursor elsewhere.
void StressRun::FocusYearAtEnd() {
    QWidget* edit = ui::WeekdayForm->YearEdit.Handle();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4 + Pick(100), edit->height() / 2));
    QTest::keyClick(edit, Qt::Key_End);
}

// Types text into the year field at its end, or in place of its whole text.
void StressRun::TypeYear(const QString& text, bool replace) {
    FocusYearAtEnd();
    QWidget* edit = ui::WeekdayForm->YearEdit.Handle();
    // Ctrl+A only selects; it is the first typed character that removes the old text. With nothing
    // to type the field keeps its text, so the model keeps its own.
    if (replace) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (!text.isEmpty()) {
            model_.year.clear();
        }
    }
    for (const QChar c : text) {
        // Qt's key codes for Latin-1 characters are their upper-case code points.
        QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
        // The field takes four characters and drops the rest. With "19" in it, typing "2345"
        // leaves "1923".
        if (model_.year.size() < 4) {
            model_.year += c;
        }
    }
}

// The key goes to the widget that has the focus, as a real key would, so its effect depends on
// where earlier clicks and Tabs left the focus. Without a focused widget the window itself gets
// it.
void StressRun::KeyToMain(int key, Qt::KeyboardModifiers modifiers) {
    ActivateMain();
    QWidget* window = ui::WeekdayForm->Window();
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// What Enter does with the focus on this widget of the main window.
Effect StressRun::EffectOfEnter(QWidget* focus) const {
    // Only the Close and Help buttons take Enter for themselves. On the lists, in the year field,
    // on the OK button or with no focus at all, Enter runs the OK sequence.
    const ui::TWeekdayForm& form = *ui::WeekdayForm;
    if (focus == form.CloseButt.Handle()) {
        return Effect::Close;
    }
    if (focus == form.HelpButt.Handle()) {
        return Effect::Help;
    }
    return Effect::OkSequence;
}

// Runs an action of the main window whose effect is known, with the model following it.
void StressRun::Run(Effect effect, const std::function<void()>& action) {
    switch (effect) {
    case Effect::Nothing:
        action();
        return;
    case Effect::OkSequence: {
        // The model goes first: the action does not return until its notice is closed, so the
        // notice to expect must be known before the action starts.
        const Outcome outcome = PressOk(model_);
        TForm* notice = NoticeFor(outcome);
        if (notice == nullptr) {
            // Run without ExpectModal, so modalExpected_ stays false and the watchdog reports any
            // notice that comes up for an accepted date.
            action();
        } else {
            ExpectModal(notice, action);
        }
        // Also catches a notice that never came: DriveModal then did not run and the count is
        // still 0.
        Expect(noticesInAction_, notice != nullptr ? 1 : 0, "notices shown by one OK");
        Expect(Beeps() - beepsBefore_, notice != nullptr ? 1 : 0, "beeps of one OK");
        return;
    }
    case Effect::Help:
        ExpectModal(ui::WhatDoForm, action);
        Expect(noticesInAction_, 1, "help windows shown");
        Expect(Beeps() - beepsBefore_, 0, "beeps for the help window");
        return;
    // The action returns normally; the program is only marked as ended. RunSession sees that after
    // CheckState and leaves, and CheckEnded does the rest. The About box goes down together with
    // the main window, so the model drops it here.
    case Effect::Close:
        action();
        if (!platform::Application->Terminated()) {
            Fail("closing the main window did not end the program");
        }
        model_.aboutVisible = false;
        return;
    }
}

// The callback must be in place before the action, which blocks in the modal window's own event
// loop until DriveModal has closed it from inside. The clock starts here too, since Watch measures
// from it how long the window stays open.
void StressRun::ExpectModal(TForm* form, const std::function<void()>& action) {
    const int generation = ++generation_;
    modalExpected_ = true;
    modalClock_.start();
    WhenModal([this, form, generation](QWidget* modal) { DriveModal(modal, form, generation); }, 3000, 0);
    action();
    modalExpected_ = false;
}

// Acts on a modal window from inside the call that showed it: checks it, tries keys that must
// leave it open, moves or resizes it, and closes it by OK, Enter or the system close.
void StressRun::DriveModal(QWidget* modal, TForm* expected, int generation) {
    if (generation != generation_) {
        return; // an older poll; the current one acts on this window
    }
    ++generation_;
    ++noticesInAction_;
    ++noticesTotal_;
    helpTotal_ += expected == ui::WhatDoForm ? 1 : 0;
    if (platform::FormOfWindow(modal) != expected) {
        Fail("the modal window is " + modal->windowTitle().toStdString() + ", expected " + expected->Caption());
        modal->close();
        return;
    }
    int modals = 0;
    for (const auto& form : platform::Application->Forms()) {
        modals += form->Modal() ? 1 : 0;
    }
    Expect(modals, 1, "modal forms");
    Expect(Beeps() - beepsBefore_, expected == ui::WhatDoForm ? 0 : 1, "beeps before the modal window");
    if (const auto place = movedTo_.find(expected); place != movedTo_.end()) {
        // Where it was left, shifted just enough that the whole window lies within the screen.
        const QRect screen = modal->screen()->availableGeometry();
        const QPoint fitted(std::max(screen.left(), std::min(place->second.x(), screen.right() + 1 - modal->width())),
                            std::max(screen.top(), std::min(place->second.y(), screen.bottom() + 1 - modal->height())));
        Expect(modal->pos(), fitted, "place of the window, where it was last moved, within the screen");
    }
    Expect(ui::WeekdayForm->Visible(), true, "main window visible under the modal window");
    Expect(model_.aboutVisible, ui::AboutBox->Visible(), "About box visible under the modal window");
    QWidget* ok = OkButtonOf(expected);

    for (int steps = Pick(4); steps > 0 && !Failed(); --steps) {
        QWidget* focus = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
        switch (Pick(5)) {
        case 0:
            Log("  modal: Escape");
            QTest::keyClick(focus, Qt::Key_Escape);
            Expect(modal->isVisible(), true, "modal window open after Escape");
            break;
        case 1:
            Log("  modal: Tab");
            QTest::keyClick(focus, Qt::Key_Tab);
            break;
        case 2: {
            Log("  modal: Alt+H");
            QTest::keyClick(focus, Qt::Key_H, Qt::AltModifier);
            Expect(QApplication::activeModalWidget(), modal, "modal window after Alt+H in it");
            Expect(modal->isVisible(), true, "modal window open after Alt+H");
            break;
        }
        case 3: {
            const QPoint to(Pick(500), Pick(500));
            Log("  modal: move to " + std::to_string(to.x()) + "," + std::to_string(to.y()));
            modal->move(to);
            movedTo_[expected] = to;
            break;
        }
        case 4: {
            const QSize size = modal->size();
            const QRect okPlace = ok->geometry();
            modal->resize(150 + Pick(500), 150 + Pick(500));
            Log("  modal: resize");
            if (expected->BorderStyle() == platform::TFormBorderStyle::bsDialog) {
                Expect(modal->size(), size, "size of a dialog after a resize");
            }
            Expect(ok->geometry(), okPlace, "OK button's place after a resize");
            break;
        }
        }
    }
    if (Failed()) {
        expected->Close();
        return;
    }
    switch (Pick(3)) {
    case 0:
        Log("  modal: click OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case 1: {
        QWidget* focus = modal->focusWidget();
        Log(std::string("  modal: Enter, focus on ") + (focus == ok ? "OK" : "another control"));
        QTest::keyClick(focus != nullptr ? focus : modal, Qt::Key_Return);
        if (focus == ok) {
            Expect(modal->isVisible(), false, "modal window open after Enter on its OK button");
        } else if (modal->isVisible()) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        break;
    }
    case 2:
        Log("  modal: system close");
        modal->close();
        break;
    }
    Expect(modal->isVisible(), false, "modal window open after it was closed");
    if (modal->isVisible()) {
        expected->Close();
    }
}

// Keeps the run from hanging on a modal window that nobody handles. It fires every 50 ms and acts
// in two cases: a window no action announced, or an announced one still open more than 5 seconds
// after ExpectModal started the clock. Closing it lets the blocked call return, and the recorded
// failure ends the run.
void StressRun::Watch() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return;
    }
    if (!modalExpected_ || modalClock_.elapsed() > 5000) {
        Fail(std::string(modalExpected_ ? "a modal window stayed open: " : "an unexpected modal window: ") +
             modal->windowTitle().toStdString());
        modal->close();
    }
}

void StressRun::Act() {
    ui::TWeekdayForm& form = *ui::WeekdayForm;
    beepsBefore_ = Beeps();
    noticesInAction_ = 0;
    const int kind = Pick(100);
    if (kind < 12) {
        const int row = Pick(12);
        Log("click month " + std::to_string(row));
        ActivateMain();
        ClickItem(form.MonthListBox, row);
        model_.month = row;
    } else if (kind < 24) {
        const int row = Pick(31);
        Log("click day " + std::to_string(row));
        ActivateMain();
        ClickItem(form.DateListBox, row);
        model_.day = row;
    } else if (kind < 27) {
        Log("clear month");
        form.MonthListBox.SetItemIndex(-1);
        model_.month = -1;
    } else if (kind < 30) {
        Log("clear day");
        form.DateListBox.SetItemIndex(-1);
        model_.day = -1;
    } else if (kind < 34) {
        const bool month = Chance(50);
        const bool down = Chance(60);
        Log(std::string(down ? "Down" : "Up") + " in the " + (month ? "month" : "day") + " list");
        platform::TListBox& box = month ? form.MonthListBox : form.DateListBox;
        int& row = month ? model_.month : model_.day;
        ActivateMain();
        box.SetFocus();
        // The key moves from the current row, which the focus or a clearing may have left apart
        // from the selection (the lists' own test holds that row to Windows' list box); with
        // nothing selected it selects the current row (the first where none is) and moves none.
        const int from = static_cast<platform::detail::ListBoxWidget*>(box.Handle())->currentRow();
        QTest::keyClick(box.Handle(), down ? Qt::Key_Down : Qt::Key_Up);
        if (row < 0) {
            row = std::max(from, 0);
        } else {
            row = std::clamp(from + (down ? 1 : -1), 0, box.Count() - 1);
        }
    } else if (kind < 46) {
        static const QString alphabet = QStringLiteral("0123456789012345678919201$$+- aAfFdxä");
        QString text;
        const int length = 1 + Pick(Chance(70) ? 4 : 6);
        for (int i = 0; i < length; ++i) {
            text += alphabet[Pick(static_cast<int>(alphabet.size()))];
        }
        const bool replace = Chance(30);
        Log((replace ? "replace year by \"" : "type \"") + text.toStdString() + "\"");
        ActivateMain();
        TypeYear(text, replace);
    } else if (kind < 51) {
        static const std::array<const char*, 8> clips{"1901", "2099", "19", "$7D0", " 199", "20000", "x", "ä$"};
        const QString clip = QString::fromUtf8(clips.at(static_cast<std::size_t>(Pick(8))));
        Log("paste \"" + clip.toStdString() + "\"");
        QGuiApplication::clipboard()->setText(clip);
        ActivateMain();
        FocusYearAtEnd();
        QTest::keyClick(form.YearEdit.Handle(), Qt::Key_V, Qt::ControlModifier);
        model_.year += clip.left(4 - model_.year.size());
    } else if (kind < 56) {
        Log("Backspace");
        ActivateMain();
        FocusYearAtEnd();
        QTest::keyClick(form.YearEdit.Handle(), Qt::Key_Backspace);
        model_.year.chop(1);
    } else if (kind < 66) {
        Log("click OK");
        ActivateMain();
        Run(Effect::OkSequence, [&] { QTest::mouseClick(form.OKbutt.Handle(), Qt::LeftButton); });
    } else if (kind < 73) {
        ActivateMain();
        QWidget* focus = form.Window()->focusWidget();
        const Effect effect = EffectOfEnter(focus);
        Log("Enter, focus on " + (focus != nullptr ? focus->metaObject()->className() + std::string(" ") +
                                                         focus->objectName().toStdString()
                                                   : std::string("nothing")));
        if (effect == Effect::Close && Chance(70)) {
            Log("  (Tab on instead)");
            KeyToMain(Qt::Key_Tab);
            return;
        }
        Run(effect, [&] { KeyToMain(Qt::Key_Return); });
    } else if (kind < 76) {
        if (Chance(50)) {
            Log("Escape");
            KeyToMain(Qt::Key_Escape);
            return;
        }
        // Space presses a focused button and selects a list's current row (the first one, once the
        // list has taken the focus with none); in the year field it would type a blank where the
        // cursor is, which the model does not follow.
        ActivateMain();
        QWidget* focus = form.Window()->focusWidget();
        if (focus == form.YearEdit.Handle() || focus == nullptr) {
            Log("Space: not in the year field");
            return;
        }
        const bool button = focus == form.OKbutt.Handle() || focus == form.CloseButt.Handle() ||
                            focus == form.HelpButt.Handle();
        const Effect effect = button ? EffectOfEnter(focus) : Effect::Nothing;
        Log(std::string("Space on ") + focus->metaObject()->className());
        if (effect == Effect::Close && Chance(70)) {
            return;
        }
        Run(effect, [&] { KeyToMain(Qt::Key_Space); });
        for (const auto& [box, row] :
             {std::pair{&form.MonthListBox, &model_.month}, std::pair{&form.DateListBox, &model_.day}}) {
            const int current = static_cast<platform::detail::ListBoxWidget*>(box->Handle())->currentRow();
            if (focus == box->Handle() && current >= 0) {
                *row = current;
            }
        }
    } else if (kind < 82) {
        Log("Tab");
        KeyToMain(Qt::Key_Tab);
    } else if (kind < 85) {
        Log("Alt+H");
        Run(Effect::Help, [&] { KeyToMain(Qt::Key_H, Qt::AltModifier); });
    } else if (kind < 87) {
        Log("click Help");
        ActivateMain();
        Run(Effect::Help, [&] { QTest::mouseClick(form.HelpButt.Handle(), Qt::LeftButton); });
    } else if (kind < 88) {
        Log("menu: Was sollte ich machen?");
        ActivateMain();
        Run(Effect::Help, [&] { platform::ActionOf(form.Whatdo)->trigger(); });
    } else if (kind < 91) {
        Log("menu: Über Tagwender");
        // A menu of the main window is chosen in the active main window.
        ActivateMain();
        platform::ActionOf(form.About)->trigger();
        model_.aboutVisible = true;
        QCoreApplication::processEvents(); // activation arrives as an event
        Expect(QApplication::activeWindow(), ui::AboutBox->Window(), "active window after About");
    } else if (kind < 94) {
        if (!model_.aboutVisible) {
            Log("About box: nothing to close");
            return;
        }
        ui::TAboutBox& about = *ui::AboutBox;
        switch (Pick(3)) {
        case 0:
            Log("About box: click OK");
            QTest::mouseClick(about.OKButton.Handle(), Qt::LeftButton);
            break;
        case 1:
            Log("About box: Enter");
            Activate(about.Window());
            QTest::keyClick(about.Window()->focusWidget() != nullptr ? about.Window()->focusWidget() : about.Window(),
                            Qt::Key_Return);
            break;
        default:
            Log("About box: system close");
            about.Window()->close();
            break;
        }
        model_.aboutVisible = false;
    } else if (kind < 96) {
        const QPoint to(Pick(400), Pick(300));
        const bool about = model_.aboutVisible && Chance(30);
        Log(about ? "move About box" : "move main window");
        (about ? ui::AboutBox->Window() : form.Window())->move(to);
    } else if (kind < 98) {
        QWidget* window = form.Window();
        if (Chance(20)) {
            Log(window->isMaximized() ? "restore main window" : "maximise main window");
            if (window->isMaximized()) {
                window->showNormal();
            } else {
                window->showMaximized();
            }
        } else {
            Log("resize main window");
            window->resize(100 + Pick(800), 80 + Pick(600));
        }
    } else {
        switch (Pick(4)) {
        case 0:
            Log("click Close");
            ActivateMain();
            Run(Effect::Close, [&] { QTest::mouseClick(form.CloseButt.Handle(), Qt::LeftButton); });
            break;
        case 1:
            Log("Alt+C");
            Run(Effect::Close, [&] { KeyToMain(Qt::Key_C, Qt::AltModifier); });
            break;
        case 2:
            Log("Alt+F");
            Run(Effect::Close, [&] { KeyToMain(Qt::Key_F, Qt::AltModifier); });
            break;
        default:
            Log("menu: Ausgehen");
            ActivateMain();
            Run(Effect::Close, [&] { platform::ActionOf(form.Exit2)->trigger(); });
            break;
        }
    }
}

// Compares everything the model holds with the program, after every action and not only after
// those that should change it, so that side effects show up at the action that caused them.
void StressRun::CheckState() {
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        // Stops at once, because the checks below would read from the destroyed form.
        if (forms_[i].isNull()) {
            Fail("form " + std::to_string(i) + " was destroyed");
            return;
        }
    }
    const ui::TWeekdayForm& form = *ui::WeekdayForm;
    // After a closing action the main window is hidden already, so its visibility is only required
    // while the program runs.
    if (!platform::Application->Terminated()) {
        Expect(form.Visible(), true, "main window visible");
    }
    for (const auto& each : platform::Application->Forms()) {
        if (each->Modal()) {
            Fail("a form is still modal after the action: " + each->Caption());
        }
    }
    Expect(QApplication::activeModalWidget(), static_cast<QWidget*>(nullptr), "modal widget after the action");
    Expect(form.MonthListBox.ItemIndex(), model_.month, "month index");
    Expect(form.DateListBox.ItemIndex(), model_.day, "day index");
    Expect(QString::fromStdString(form.YearEdit.Text()), model_.year, "year text");
    Expect(int{ui::DayValue}, model_.dayValue, "DayValue");
    Expect(QString::fromStdString(form.MessageLabel.Caption()), model_.line, "result line");
    Expect(form.Color(), model_.color, "main window colour");
    Expect(ui::AboutBox->Visible(), model_.aboutVisible, "About box visible");
    // The sum over the whole run finds beeps that fall between actions, which the check for one
    // action cannot see. Five modal windows, two of them help, make three beeps.
    Expect(Beeps() - beepsAtStart_, static_cast<int>(noticesTotal_ - helpTotal_), "beeps in all");
    Expect(QRect(form.OKbutt.Left(), form.OKbutt.Top(), form.OKbutt.Width(), form.OKbutt.Height()),
           QRect(64, 208, 89, 33), "OK button's place");
    Expect(QRect(form.DateListBox.Left(), form.DateListBox.Top(), form.DateListBox.Width(), form.DateListBox.Height()),
           QRect(424, 40, 57, 97), "day list's place");
}

// Runs inside the application's event loop, started by a timer from randomActions. done_ carries
// on from one session to the next, so the number of actions is that of the whole run.
void StressRun::RunSession() {
    while (done_ < total_ && !Failed()) {
        Act();
        // Raised before the check, so a failure found by CheckState names a number one higher than
        // the log entry of the action it follows.
        ++done_;
        QCoreApplication::processEvents();
        // processEvents leaves out deferred deletions, so they are sent explicitly. A window
        // deleted that way is then really gone when CheckState looks at its guarded pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckState();
        if (platform::Application->Terminated()) {
            return;
        }
    }
    // Reached when the actions are used up or a failure was found. The program has not been closed
    // by the user then, and without this call the event loop would keep running.
    platform::Application->Terminate();
}

// Only the About box is reset in the model. Inputs, result line, colour and DayValue must outlive
// the restart, and the first CheckState of the next session compares them with the old values.
void StressRun::CheckEnded() {
    for (const auto& form : platform::Application->Forms()) {
        if (form->Visible()) {
            Fail("visible after the program ended: " + form->Caption());
        }
    }
    // Opening the File menu ends the program while the drop-down is coming up; the program has
    // ended, so the drop-down goes too before the next start.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    model_.aboutVisible = false;
    // Counts every ended session, the last one included.
    ++restarts_;
}

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Showing a window on the offscreen platform warns that it cannot raise it, thousands of
        // times here; every other message passes.
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                // The handler is a plain function pointer, so the lambda can capture nothing and
                // reaches the earlier handler through a static member.
                if (!message.contains(QLatin1String("does not support raise()")) &&
                    !message.contains(QLatin1String("does not support grabbing"))) {
                    previous_(type, context, message);
                }
            });
    }

    // Puts the earlier handler back, so that the filter ends with this test.
    void cleanupTestCase() { qInstallMessageHandler(previous_); }

    void randomActions() {
        const auto seed = static_cast<std::uint32_t>(EnvNumber("TAGWENDER_STRESS_SEED", DefaultSeed));
        const long actions = EnvNumber("TAGWENDER_STRESS_ACTIONS", DefaultActions);
        qInfo("stress: seed %u, %ld actions (TAGWENDER_STRESS_SEED, TAGWENDER_STRESS_ACTIONS)", seed, actions);
        // The model starts with no selection, an empty year and a silver window, so the program
        // must be put into that state before the run begins. It is not reset again between
        // sessions.
        ResetProgram();
        StressRun run(seed, actions);
        run.Start();
        QElapsedTimer clock;
        clock.start();
        while (run.Done() < actions && !run.Failed()) {
            // Queued before Run, which blocks until the program ends; the session then starts as
            // soon as the loop turns. Each pass is one start of the program, and CheckEnded must
            // follow it before the next.
            QTimer::singleShot(0, qApp, [&run] { run.RunSession(); });
            platform::Application->Run();
            run.CheckEnded();
        }
        run.Stop();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        qInfo("stress: seed %u, %ld actions in %.1f s (%.0f per second), %ld windows shown modally, %ld restarts",
              seed, run.Done(), seconds, static_cast<double>(run.Done()) / seconds, run.NoticesShown(),
              run.Restarts());
        // Comes after the summary, because QFAIL leaves the function at once; the seed and the
        // speed are printed for failed runs too.
        if (run.Failed()) {
            QFAIL(run.Failure().c_str());
        }
    }

private:
    static inline QtMessageHandler previous_ = nullptr;
};

int main(int argc, char** argv) {
    StressTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_stress_test.moc"
