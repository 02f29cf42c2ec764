// The keyboard rules of forms on real widgets: Enter and the default button, Escape, the tab order,
// the first focus, Alt+letter mnemonics against the menu bar, and Enter in the kinds of memo.
#include "tests/platform/test_forms.h"
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QTest>

#include <vector>

using namespace testing_support;
using namespace test_forms;

namespace {

// The focus path from the current focus, one Tab (or Backtab) at a time.
std::vector<QWidget*> FocusPath(TForm& form, int steps, Qt::Key key = Qt::Key_Tab) {
    std::vector<QWidget*> path{QApplication::focusWidget()};
    for (int i = 0; i < steps; ++i) {
        Press(form, key);
        path.push_back(QApplication::focusWidget());
    }
    return path;
}

bool AnyMenuOpen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

void CloseMenus() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) {
            widget->hide();
        }
    }
}

enum class Focus { List, Edit, OKBtn, CloseBtn, HelpBtn };

TWinControl& ControlFor(TProbeForm& form, Focus focus) {
    switch (focus) {
    case Focus::List:
        return form.List;
    case Focus::Edit:
        return form.Edit;
    case Focus::OKBtn:
        return form.OKBtn;
    case Focus::CloseBtn:
        return form.CloseBtn;
    case Focus::HelpBtn:
        break;
    }
    return form.HelpBtn;
}

} // namespace

Q_DECLARE_METATYPE(Focus)
Q_DECLARE_METATYPE(Qt::Key)

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgram(); }

    void enterPressesTheButtonInCharge_data() {
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("ok");
        QTest::addColumn<int>("help");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Return in the list: default button") << Focus::List << Qt::Key_Return << 1 << 0 << false;
        QTest::newRow("keypad Enter in the list: default button") << Focus::List << Qt::Key_Enter << 1 << 0 << false;
        QTest::newRow("Return in the edit: default button") << Focus::Edit << Qt::Key_Return << 1 << 0 << false;
        QTest::newRow("Return on OK: pressed once") << Focus::OKBtn << Qt::Key_Return << 1 << 0 << false;
        QTest::newRow("Return on Help: Help, not OK") << Focus::HelpBtn << Qt::Key_Return << 0 << 1 << false;
        QTest::newRow("Return on Close: closes, not OK") << Focus::CloseBtn << Qt::Key_Return << 0 << 0 << true;
    }

    void enterPressesTheButtonInCharge() {
        QFETCH(Focus, focus);
        QFETCH(Qt::Key, key);
        QFETCH(int, ok);
        QFETCH(int, help);
        QFETCH(bool, closed);
        TProbeForm form;
        ShowActive(form);
        ControlFor(form, focus).SetFocus();
        QCOMPARE(QApplication::focusWidget(), ControlFor(form, focus).Handle());
        Press(form, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(form.okClicks, ok);
        QCOMPARE(form.helpClicks, help);
        QCOMPARE(form.closeClicks, 0);
        QCOMPARE(form.Visible(), !closed);
        form.Close();
    }

    void enterOnADisabledDefaultButtonDoesNothing() {
        TProbeForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        form.OKBtn.SetEnabled(false);
        Press(form, Qt::Key_Return);
        QCOMPARE(form.okClicks, 0);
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
            form.Edit.SetFocus();
            Press(form, Qt::Key_Escape);
            QVERIFY(form.Visible());
            QCOMPARE(form.okClicks + form.closeClicks + form.helpClicks, 0);
            form.Close();
            return;
        }
        bool stillUp = false;
        WhenModal([&](QWidget*) {
            Press(form, Qt::Key_Escape);
            QTest::qWait(20);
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
        QCOMPARE(FocusPath(form, 5), forward);
        const std::vector<QWidget*> backward{form.List.Handle(), form.HelpBtn.Handle(), form.CloseBtn.Handle()};
        QCOMPARE(FocusPath(form, 2, Qt::Key_Backtab), backward);
        form.Close();
    }

    void tabOrderOfTheMainWindow() {
        Activate(ui::WeekdayForm->Window());
        ui::WeekdayForm->MonthListBox.SetFocus();
        const auto& f = *ui::WeekdayForm;
        const std::vector<QWidget*> expected{f.MonthListBox.Handle(), f.DateListBox.Handle(), f.YearEdit.Handle(),
                                             f.OKbutt.Handle(),       f.CloseButt.Handle(),   f.HelpButt.Handle(),
                                             f.MonthListBox.Handle()};
        QCOMPARE(FocusPath(*ui::WeekdayForm, 6), expected);
    }

    void firstControlInTabOrderHasTheFocusAtFirstActivation() {
        TProbeForm form;
        ShowActive(form);
        QCOMPARE(QApplication::focusWidget(), form.List.Handle());
        QCOMPARE(form.ActiveControl(), static_cast<TWinControl*>(&form.List));
        form.Close();
    }

    void aDisabledFirstControlPassesTheFocusOn() {
        QWidget* focus = nullptr;
        WhenModal([&](QWidget*) {
            focus = QApplication::focusWidget();
            ui::NoLettersForm->Close();
        });
        ui::NoLettersForm->ShowModal();
        QCOMPARE(focus, ui::NoLettersForm->BitBtn1.Handle());
    }

    void altLetterPressesTheButtonBeforeTheMenuBar() {
        TMenuForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        Press(form, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(form.helpPresses, 1);
        QCOMPARE(form.helpOpens, 0);
        QVERIFY(!AnyMenuOpen());
        QCOMPARE(form.Edit.Text(), std::string());
        form.Close();
    }

    void altLetterOpensAMenuThatNoButtonClaims() {
        TMenuForm form;
        ShowActive(form);
        form.Edit.SetFocus();
        Press(form, Qt::Key_F, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return form.fileOpens == 1; }, 1000));
        QVERIFY(MenuOf(form.FileItem)->isVisible());
        QCOMPARE(form.helpPresses, 0);
        QCOMPARE(form.Edit.Text(), std::string());
        CloseMenus();
        form.Close();
    }

    void altHInTheMainWindowShowsTheHelpWindow() {
        Activate(ui::WeekdayForm->Window());
        ui::WeekdayForm->YearEdit.SetFocus();
        QWidget* modal = RunAndCloseModal([] { Press(*ui::WeekdayForm, Qt::Key_H, Qt::AltModifier); });
        QCOMPARE(modal, ui::WhatDoForm->Window());
        QVERIFY(!MenuOf(ui::WeekdayForm->Help1)->isVisible());
        QCOMPARE(ui::WeekdayForm->YearEdit.Text(), std::string());
    }

    void enterInMemos_data() {
        QTest::addColumn<int>("memo");
        QTest::addColumn<int>("linesAdded");
        QTest::addColumn<int>("okClicks");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("editable, takes returns: a new line") << 0 << 1 << 0 << true;
        QTest::newRow("read-only, takes returns: swallowed") << 1 << 0 << 0 << true;
        QTest::newRow("no returns: the default button ends the display") << 2 << 0 << 1 << false;
    }

    void enterInMemos() {
        QFETCH(int, memo);
        QFETCH(int, linesAdded);
        QFETCH(int, okClicks);
        QFETCH(bool, staysOpen);
        TMemoForm form;
        TMemo* memos[] = {&form.Editable, &form.ReadOnly, &form.NoReturns};
        TMemo& target = *memos[memo];
        const std::size_t before = target.Lines().size();
        const std::string textBefore = target.Text();
        bool stillUp = false;
        int clicks = -1;
        std::size_t after = 0;
        // Modal, as the windows that hold memos are shown, so that "the form stays open" is the
        // modal display going on.
        WhenModal([&](QWidget*) {
            target.SetFocus();
            Press(form, Qt::Key_Return);
            QTest::qWait(20);
            stillUp = form.Visible() && form.Modal();
            clicks = form.okClicks;
            after = target.Lines().size();
            form.Close();
        });
        form.ShowModal();
        QCOMPARE(stillUp, staysOpen);
        QCOMPARE(clicks, okClicks);
        QCOMPARE(after, before + static_cast<std::size_t>(linesAdded));
        if (linesAdded == 0) {
            QCOMPARE(target.Text(), textBefore);
        }
    }

    void tabSkipsADisabledMemo() {
        TMemoForm form;
        ShowActive(form);
        form.NoReturns.SetFocus();
        Press(form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Edit.Handle());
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
        QCOMPARE(QApplication::focusWidget(), form.ReadOnly.Handle());
        QCOMPARE(form.Editable.Text(), text);
        form.Close();
    }
};

int main(int argc, char** argv) {
    KeyboardTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "platform_keyboard_test.moc"
