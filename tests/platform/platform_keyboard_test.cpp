// The keyboard rules of forms on real widgets: Enter and the default button (never one that is
// disabled or hidden), Escape, the tab order, the first focus, Alt+letter mnemonics against the
// menu bar, and Enter in the kinds of memo.
#include "tests/platform/test_forms.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace testing_support;
using namespace test_forms;

namespace {

// The focus path from the current focus, one Tab (or Backtab) at a time.
std::vector<QWidget*> FocusPath(TForm& form, int steps, Qt::Key key = Qt::Key_Tab) {
    // The starting widget is part of the path, so the result has one entry more than there were
    // steps: 5 steps give 6 widgets.
    std::vector<QWidget*> path{QApplication::focusWidget()};
    for (int i = 0; i < steps; ++i) {
        Press(form, key);
        path.push_back(QApplication::focusWidget());
    }
    return path;
}

// An open menu is a top-level widget of its own. Menus that are not open can be in the list as
// well, so the type alone does not answer the question.
bool AnyMenuOpen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

// Hides the menus without deleting them, as they belong to their forms. A test that opened one
// calls this before closing its form, because an open popup takes the keyboard for itself.
void CloseMenus() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) {
            widget->hide();
        }
    }
}

// The control of a probe form that a row puts the focus in.
using Pick = std::function<TWinControl&(TProbeForm&)>;

// What makes a button one that cannot be pressed.
using Disable = std::function<void(TBitBtn&)>;

// The two ways of making a button unpressable: this one through the control, the next by hiding
// the widget underneath it. Tests that take both as rows expect the same outcome from each.
const Disable disabled = [](TBitBtn& button) { button.SetEnabled(false); };
const Disable hidden = [](TBitBtn& button) { button.Handle()->hide(); };

} // namespace

// Makes the types usable as columns of a test table, whose values are kept in QVariant; the macro
// has to stand at global scope.
Q_DECLARE_METATYPE(Pick)
Q_DECLARE_METATYPE(Disable)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(TMemo TMemoForm::*)

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row as well as before every test function, so each row starts with
    // fresh counters.
    void init() { ResetProbes(); }

    void enterPressesTheButtonInCharge_data() {
        QTest::addColumn<Pick>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("ok");
        QTest::addColumn<int>("help");
        QTest::addColumn<bool>("closed");
        // Functions and not pointers, because these rows are set up before a form exists. The
        // return type is spelled out so that they return a reference to the control instead of a
        // copy.
        const Pick list = [](TProbeForm& form) -> TWinControl& { return form.List; };
        const Pick edit = [](TProbeForm& form) -> TWinControl& { return form.Edit; };
        const Pick okButton = [](TProbeForm& form) -> TWinControl& { return form.OKBtn; };
        const Pick helpButton = [](TProbeForm& form) -> TWinControl& { return form.HelpBtn; };
        const Pick closeButton = [](TProbeForm& form) -> TWinControl& { return form.CloseBtn; };
        QTest::newRow("Return in the list: default button") << list << Qt::Key_Return << 1 << 0 << false;
        QTest::newRow("keypad Enter in the list: default button") << list << Qt::Key_Enter << 1 << 0 << false;
        QTest::newRow("Return in the edit: default button") << edit << Qt::Key_Return << 1 << 0 << false;
        // OK is both the focused button and the default one, so two paths could press it. A count
        // of 1 shows that a single one did.
        QTest::newRow("Return on OK: pressed once") << okButton << Qt::Key_Return << 1 << 0 << false;
        QTest::newRow("Return on Help: Help, not OK") << helpButton << Qt::Key_Return << 0 << 1 << false;
        QTest::newRow("Return on Close: closes, not OK") << closeButton << Qt::Key_Return << 0 << 0 << true;
    }

    void enterPressesTheButtonInCharge() {
        QFETCH(Pick, focus);
        QFETCH(Qt::Key, key);
        QFETCH(int, ok);
        QFETCH(int, help);
        QFETCH(bool, closed);
        TProbeForm form;
        ShowActive(form);
        focus(form).SetFocus();
        // Makes sure that the row's starting point is real; with the focus elsewhere, the counts
        // below would say nothing about this control.
        QCOMPARE(QApplication::focusWidget(), focus(form).Handle());
        // A real keypad Enter arrives with the keypad modifier set, so the test sends it the same
        // way.
        Press(form, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(form.okClicks, ok);
        QCOMPARE(form.helpClicks, help);
        // Expected to be 0 in every row, the one that closes the form included; there the closing
        // shows in Visible and not in this counter.
        QCOMPARE(form.closeClicks, 0);
        QCOMPARE(form.Visible(), !closed);
        form.Close();
    }

    void enterOnADefaultButtonThatCannotBePressedDoesNothing_data() {
        QTest::addColumn<Disable>("disable");
        QTest::newRow("disabled default button") << disabled;
        QTest::newRow("hidden default button") << hidden;
    }

    void enterOnADefaultButtonThatCannotBePressedDoesNothing() {
        QFETCH(Disable, disable);
        TProbeForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        // Done after the focus is in the edit, so the key goes to a control that works and the
        // default button's state is the one thing that differs.
        disable(form.OKBtn);
        Press(form, Qt::Key_Return);
        QCOMPARE(form.okClicks, 0);
        // Enter must not fall through to another button either: Close would have hidden the form,
        // and a passed-on key might have moved the focus.
        QVERIFY(form.Visible());
        QCOMPARE(QApplication::focusWidget(), form.Edit.Handle());
        form.Close();
    }

    void escapeDoesNothing_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modeless form") << false;
        QTest::newRow("modal form") << true;
    }

    void escapeDoesNothing() {
        QFETCH(bool, modal);
        TProbeForm form;
        if (!modal) {
            ShowActive(form);
            // The focus is put in the edit so that Escape has to travel through an ordinary
            // control before the form could act on it.
            form.Edit.SetFocus();
            Press(form, Qt::Key_Escape);
            QVERIFY(form.Visible());
            QCOMPARE(form.okClicks + form.closeClicks + form.helpClicks, 0);
            form.Close();
            return;
        }
        bool stillUp = false;
        // Set up before ShowModal, which blocks until the form closes; the key has to be pressed
        // from inside the display.
        WhenModal([&](QWidget*) {
            Press(form, Qt::Key_Escape);
            // Gives the event loop 20 ms, so that a close which was merely queued by the key would
            // have happened before the state is read.
            QTest::qWait(20);
            // Recorded before Close, because after it the form is down whatever Escape did.
            stillUp = form.Visible() && form.Modal();
            form.Close();
        });
        QCOMPARE(form.ShowModal(), mrNone);
        QVERIFY(stillUp);
        QCOMPARE(form.okClicks, 0);
    }

    void tabFollowsTheTabOrderNotTheDeclarationOrder() {
        TProbeForm form;
        ShowActive(form);
        form.List.SetFocus();
        const std::vector<QWidget*> forward{form.List.Handle(),     form.Edit.Handle(),    form.OKBtn.Handle(),
                                            form.CloseBtn.Handle(), form.HelpBtn.Handle(), form.List.Handle()};
        // Five steps over five controls come back to the list, which also proves that the order
        // wraps round at its end.
        QCOMPARE(FocusPath(form, 5), forward);
        const std::vector<QWidget*> backward{form.List.Handle(), form.HelpBtn.Handle(), form.CloseBtn.Handle()};
        // Goes on from the list, where the forward path ended. The first step back must wrap to
        // Help, the last in the order, and the second reaches Close.
        QCOMPARE(FocusPath(form, 2, Qt::Key_Backtab), backward);
        form.Close();
    }

    void firstControlInTabOrderHasTheFocusAtFirstActivation() {
        TProbeForm form;
        ShowActive(form);
        QCOMPARE(QApplication::focusWidget(), form.List.Handle());
        // The cast gives both sides of QCOMPARE the same pointer type. The form's own idea of its
        // active control has to match Qt's focus.
        QCOMPARE(form.ActiveControl(), static_cast<TWinControl*>(&form.List));
        form.Close();
    }

    void aDisabledFirstControlPassesTheFocusOn() {
        TProbeForm form;
        // Disabled before the form is shown, so the first choice of focus already has to skip it.
        // Edit is next in the tab order.
        form.List.SetEnabled(false);
        QWidget* focus = nullptr;
        WhenModal([&](QWidget*) {
            // Read while the window is up, since the focus is gone from the form once it has
            // closed.
            focus = QApplication::focusWidget();
            form.Close();
        });
        form.ShowModal();
        QCOMPARE(focus, form.Edit.Handle());
    }

    void altLetterPressesTheButtonBeforeTheMenuBar() {
        TMenuForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        // H is claimed twice on this form, by the Help button and by the Help menu; the button
        // must win and the menu stay shut.
        Press(form, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(form.helpPresses, 1);
        QCOMPARE(form.helpOpens, 0);
        QVERIFY(!AnyMenuOpen());
        // The letter must not be typed into the edit that had the focus, even though the key
        // passed through it.
        QCOMPARE(form.Edit.Text(), std::string());
        form.Close();
    }

    void altLetterOpensAMenuThatNoButtonClaims() {
        TMenuForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        Press(form, Qt::Key_F, Qt::AltModifier);
        // The menu may open a little after the key press, so the test waits for its handler to be
        // counted before it looks at the menu.
        QVERIFY(QTest::qWaitFor([&] { return form.fileOpens == 1; }, 1000));
        QVERIFY(MenuOf(form.FileItem)->isVisible());
        QCOMPARE(form.helpPresses, 0);
        QCOMPARE(form.Edit.Text(), std::string());
        CloseMenus();
        form.Close();
    }

    // A button that cannot be pressed does not claim its letter: the menu-bar entry gets it.
    void altLetterOfAButtonThatCannotBePressedOpensTheMenu_data() {
        QTest::addColumn<Disable>("disable");
        QTest::newRow("disabled button") << disabled;
        QTest::newRow("hidden button") << hidden;
    }

    void altLetterOfAButtonThatCannotBePressedOpensTheMenu() {
        QFETCH(Disable, disable);
        TMenuForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        disable(form.HelpBtn);
        // The same key as in the test where the button wins. Only the button's state has changed,
        // so the opened menu shows that the button gave up its letter.
        Press(form, Qt::Key_H, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return form.helpOpens == 1; }, 1000));
        QVERIFY(MenuOf(form.HelpItem)->isVisible());
        QCOMPARE(form.helpPresses, 0);
        QCOMPARE(form.Edit.Text(), std::string());
        CloseMenus();
        form.Close();
    }

    void enterInMemos_data() {
        QTest::addColumn<TMemo TMemoForm::*>("memo");
        QTest::addColumn<int>("linesAdded");
        QTest::addColumn<int>("okClicks");
        QTest::addColumn<bool>("staysOpen");
        // Each row names its memo by a pointer to member, to be applied to the form that the row
        // builds later.
        QTest::newRow("editable, takes returns: a new line") << &TMemoForm::Editable << 1 << 0 << true;
        QTest::newRow("read-only, takes returns: swallowed") << &TMemoForm::ReadOnly << 0 << 0 << true;
        QTest::newRow("no returns: the default button ends the display")
            << &TMemoForm::NoReturns << 0 << 1 << false;
    }

    void enterInMemos() {
        using MemoOf = TMemo TMemoForm::*;
        QFETCH(MemoOf, memo);
        QFETCH(int, linesAdded);
        QFETCH(int, okClicks);
        QFETCH(bool, staysOpen);
        TMemoForm form;
        // Applies the row's pointer to member to this form; a reference, so that the memo on the
        // form is the one that gets the key.
        TMemo& target = form.*memo;
        const std::size_t before = target.Lines().size();
        const std::string textBefore = target.Text();
        bool stillUp = false;
        // An impossible count, left standing if the callback never runs, so that no row can pass
        // without its key press.
        int clicks = -1;
        std::size_t after = 0;
        // Modal, as the windows that hold memos are shown, so that "the form stays open" is the
        // modal display going on.
        WhenModal([&](QWidget*) {
            target.SetFocus();
            Press(form, Qt::Key_Return);
            // Lets whatever the key set off take effect before the state is read, most of all in
            // the row where the default button ends the display.
            QTest::qWait(20);
            stillUp = form.Visible() && form.Modal();
            clicks = form.okClicks;
            after = target.Lines().size();
            // Ends the display for the rows in which Enter leaves the form open; without it
            // ShowModal would not return.
            form.Close();
        });
        form.ShowModal();
        QCOMPARE(stillUp, staysOpen);
        QCOMPARE(clicks, okClicks);
        QCOMPARE(after, before + static_cast<std::size_t>(linesAdded));
        // An equal number of lines would not notice a change within a line, so the rows that add
        // none compare the whole text too.
        if (linesAdded == 0) {
            QCOMPARE(target.Text(), textBefore);
        }
    }

    void tabSkipsADisabledMemo() {
        TMemoForm form;
        ShowActive(form);
        form.NoReturns.SetFocus();
        Press(form, Qt::Key_Tab);
        // The disabled memo is passed over and the focus lands on the edit after it.
        QCOMPARE(QApplication::focusWidget(), form.Edit.Handle());
        // Asking for the focus directly must fail as well, so a disabled memo can be reached
        // neither by key nor by call.
        form.Disabled.SetFocus();
        QVERIFY(QApplication::focusWidget() != form.Disabled.Handle());
        form.Close();
    }

    void tabLeavesAnEditableMemo() {
        TMemoForm form;
        ShowActive(form);
        form.Editable.SetFocus();
        const std::string text = form.Editable.Text();
        Press(form, Qt::Key_Tab);
        // Tab moves on instead of typing a tab character, which the unchanged text below confirms.
        // A read-only memo still takes the focus; only a disabled one is skipped.
        QCOMPARE(QApplication::focusWidget(), form.ReadOnly.Handle());
        QCOMPARE(form.Editable.Text(), text);
        form.Close();
    }
};

int main(int argc, char** argv) {
    KeyboardTest tests;
    return RunWithProbeForms(argc, argv, tests);
}

#include "platform_keyboard_test.moc"
