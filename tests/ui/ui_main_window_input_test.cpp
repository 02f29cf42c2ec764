// The main window driven by real input: items clicked, the year typed, Enter, Escape, Tab and the
// Alt+letter keys, the Help menu and its entries, the year field's limit and a year pasted there.
#include "tests/ui/ui_main_window_driving.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"

#include <QClipboard>

using namespace main_window;
using namespace testing_support;
using platform::TColor;

namespace {

// The title comes from the form itself, so it can be compared with what KeyAndCloseModal returns
// without repeating the caption here.
QString HelpTitle() {
    return ui::WhatDoForm->Window()->windowTitle();
}

// What the main window shows and holds, compared as a whole.
struct Snapshot {
    // Month and day are list rows counted from 0, not calendar numbers: the 29th of February is
    // month 1, day 28.
    int month;
    int day;
    QString year;
    QString line;
    TColor color;
    rules::DayValueType dayValue;
    bool operator==(const Snapshot&) const = default;
};

// The values fill Snapshot by position, so their order must follow its members; month and day are
// both int, and swapping them would still compile. DayValue is read from the program's own
// variable, so a recalculation counts as a change even if the window looks the same.
Snapshot Take() {
    return {Form().MonthListBox.ItemIndex(), Form().DateListBox.ItemIndex(), YearField()->text(), Line(),
            Form().Color(), ui::DayValue};
}

// Data rows carry a control's name, and the widget is looked up in the form when the test body
// runs. The match is exact, including case.
QWidget* ControlNamed(const QString& name) {
    ui::TWeekdayForm& form = Form();
    const std::pair<const char*, platform::TWinControl*> controls[] = {
        {"MonthListBox", &form.MonthListBox}, {"DateListBox", &form.DateListBox}, {"YearEdit", &form.YearEdit},
        {"OKbutt", &form.OKbutt},             {"CloseButt", &form.CloseButt},     {"HelpButt", &form.HelpButt},
    };
    for (const auto& [controlName, control] : controls) {
        if (name == QLatin1String(controlName)) {
            return control->Handle();
        }
    }
    // Callers use the result without a check, so each name in a data row must stand in the table
    // above.
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a _data twin runs once per row, and QFETCH
// reads the row's columns by name, so the names and types in both must agree.
class MainWindowInputTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a case starts from a reset program and not from
    // the previous case's input.
    void init() { ResetProgram(); }

    // In these rows dayValue is the day of the month plus 0 to 6, depending on the weekday the
    // month starts on, and its remainder by 7 gives the weekday: 1 Sunday, 2 Monday, 3 Tuesday, 5
    // Thursday.
    void datesThroughTheWindow_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("dayValue");
        QTest::addColumn<QString>("line");
        QTest::addColumn<uint>("color");

        QTest::newRow("1 January 1901: Tuesday start, DayValue 3")
            << 0 << 0 << "1901" << 3 << "War/ist/wird ein Tuesday." << uint{platform::clTeal};
        // Row 28 is the 29th, a day February 2000 has because 2000 is divisible by 400. 29 + 2 =
        // 31, and 31 mod 7 = 3, a Tuesday like the row above.
        QTest::newRow("29 February 2000: leap day, DayValue 31")
            << 1 << 28 << "2000" << 31 << "War/ist/wird ein Tuesday." << uint{platform::clTeal};
        QTest::newRow("31 December 2099: last day, DayValue 33")
            << 11 << 30 << "2099" << 33 << "War/ist/wird ein Thursday." << uint{platform::clAqua};
        // March 1902 begins on a Saturday, the largest offset: 31 + 6 = 37, and 37 mod 7 = 2,
        // Monday.
        QTest::newRow("31 March 1902: highest DayValue 37, Monday")
            << 2 << 30 << "1902" << 37 << "War/ist/wird ein Monday." << uint{platform::clBlue};
        // September 1901 begins on a Sunday, so nothing is added: 1 + 0 = 1.
        QTest::newRow("1 September 1901: lowest DayValue 1, Sunday")
            << 8 << 0 << "1901" << 1 << "War/ist/wird ein Sunday." << uint{platform::clYellow};
    }

    // Clicked items, a typed year and Enter in the year field, as the user does it.
    void datesThroughTheWindow() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, year);
        QFETCH(int, dayValue);
        QFETCH(QString, line);
        QFETCH(uint, color);

        // The temporary byte array lives until the end of this statement, long enough for the
        // pointer passed to EnterDate.
        EnterDate(month, day, year.toUtf8().constData());
        // Checking the input before Enter separates a click or key that missed its target from a
        // wrong answer.
        QCOMPARE(Form().MonthListBox.ItemIndex(), month);
        QCOMPARE(Form().DateListBox.ItemIndex(), day);
        QCOMPARE(YearField()->text(), year);
        // KeyAndCloseModal sends its key to whatever has the focus, so this establishes that Enter
        // is pressed in the year field.
        QCOMPARE(FocusWidget(), YearField());

        // An empty title means that no modal window, such as a notice, came up.
        QCOMPARE(KeyAndCloseModal(Qt::Key_Return), QString());
        QCOMPARE(Beeps(), 0);
        QCOMPARE(int{ui::DayValue}, dayValue);
        QCOMPARE(Line(), line);
        QCOMPARE(Form().Color(), TColor{color});
    }

    void enterPressesOK_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");

        // Qt has separate codes for the main Return key and the keypad's Enter, so each needs a
        // row. They travel as int and are cast back in the test.
        QTest::newRow("Return in the month list") << "MonthListBox" << int{Qt::Key_Return};
        QTest::newRow("Return in the day list") << "DateListBox" << int{Qt::Key_Return};
        QTest::newRow("Return in the year field") << "YearEdit" << int{Qt::Key_Return};
        QTest::newRow("keypad Enter in the year field") << "YearEdit" << int{Qt::Key_Enter};
        QTest::newRow("Return on the focused OK button") << "OKbutt" << int{Qt::Key_Return};
    }

    // Enter does what OK does: a date gives its line, missing input gives its notice.
    void enterPressesOK() {
        QFETCH(QString, control);
        QFETCH(int, key);

        EnterDate(0, 0, "1901");
        // EnterDate leaves the focus in the year field, so the control under test gets it only
        // afterwards.
        ControlNamed(control)->setFocus();
        QCOMPARE(KeyAndCloseModal(static_cast<Qt::Key>(key)), QString());
        QCOMPARE(Line(), QStringLiteral("War/ist/wird ein Tuesday."));

        // Month and day stay selected; only the year is now missing.
        YearField()->clear();
        Activate(Form().Window());
        ControlNamed(control)->setFocus();
        QCOMPARE(KeyAndCloseModal(static_cast<Qt::Key>(key)), QStringLiteral("Sie haben was vergessen"));
        // One beep for the two key presses: the notice sounds, the answered date does not.
        QCOMPARE(Beeps(), 1);
    }

    void enterOnTheFocusedHelpButtonShowsHelp() {
        EnterDate(0, 0, "1901");
        Form().HelpButt.SetFocus();
        QCOMPARE(KeyAndCloseModal(Qt::Key_Return), HelpTitle());
        // The date is complete, so Enter reaching OK would have filled the line. An empty line
        // shows that the focused Help button took the key instead.
        QCOMPARE(Line(), QString());
        QCOMPARE(Beeps(), 0);
    }

    void escapeDoesNothing_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"MonthListBox", "DateListBox", "YearEdit", "OKbutt", "CloseButt", "HelpButt"}) {
            QTest::newRow(qPrintable(QStringLiteral("Escape in %1").arg(QLatin1String(name)))) << QString::fromLatin1(name);
        }
    }

    void escapeDoesNothing() {
        QFETCH(QString, control);

        EnterDate(3, 9, "1950");
        QCOMPARE(KeyAndCloseModal(Qt::Key_Return), QString());
        // Moves the day from the 10th to the 13th after the answer, so that an Escape which
        // recalculated the date would show up in the snapshot.
        ClickItem(Form().DateListBox, 12);
        const Snapshot before = Take();
        const QWidgetList windowsBefore = VisibleWindows();
        ControlNamed(control)->setFocus();

        QCOMPARE(KeyAndCloseModal(Qt::Key_Escape), QString());
        // Lets queued events and short timers run, so that a delayed reaction to Escape is seen
        // too.
        QTest::qWait(20);

        QVERIFY(Take() == before);
        QCOMPARE(VisibleWindows(), windowsBefore);
        QVERIFY(!platform::Application->Terminated());
        QCOMPARE(FocusWidget(), ControlNamed(control));
        QCOMPARE(Beeps(), 0);
    }

    void tabOrderRunsThroughTheSixControls() {
        // Starts with the control after the month list and ends with the month list, so the sixth
        // Tab also proves that the order wraps around.
        const QList<QWidget*> forward{
            Form().DateListBox.Handle(), Form().YearEdit.Handle(),  Form().OKbutt.Handle(),
            Form().CloseButt.Handle(),   Form().HelpButt.Handle(),  Form().MonthListBox.Handle(),
        };
        Form().MonthListBox.SetFocus();
        for (QWidget* expected : forward) {
            QTest::keyClick(FocusWidget(), Qt::Key_Tab);
            QCOMPARE(FocusWidget(), expected);
        }
        const QList<QWidget*> backward{
            Form().HelpButt.Handle(), Form().CloseButt.Handle(),   Form().OKbutt.Handle(),
            Form().YearEdit.Handle(), Form().DateListBox.Handle(), Form().MonthListBox.Handle(),
        };
        for (QWidget* expected : backward) {
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, hence both here.
            QTest::keyClick(FocusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(FocusWidget(), expected);
        }
    }

    void altHPressesHelpNotTheHelpMenu_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("from the month list") << "MonthListBox";
        QTest::newRow("from the year field, typing nothing") << "YearEdit";
        QTest::newRow("from the OK button") << "OKbutt";
    }

    void altHPressesHelpNotTheHelpMenu() {
        QFETCH(QString, control);

        ControlNamed(control)->setFocus();
        QWidget* popupWhileModal = nullptr;
        QWidget* modal = nullptr;
        // Registered before the key is sent, because the modal help window holds up keyClick until
        // it is closed. The callback therefore has to close it, and a popup can only be looked for
        // from inside.
        WhenModal([&](QWidget* shown) {
            modal = shown;
            popupWhileModal = QApplication::activePopupWidget();
            ui::WhatDoForm->Close();
        });
        QTest::keyClick(FocusWidget(), Qt::Key_H, Qt::AltModifier);

        // Also proves that the callback ran; popupWhileModal starts as null, so the next check
        // would mean nothing without it.
        QCOMPARE(modal, ui::WhatDoForm->Window());
        QCOMPARE(popupWhileModal, nullptr);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The field was empty, so an h typed by the shortcut would show here.
        QCOMPARE(YearField()->text(), QString());
        QVERIFY(Form().Visible());
    }

    void openingTheHelpMenuDoesNothingByItself() {
        const Snapshot before = Take();
        QMenu* menu = OpenByMouse(Form().Help1);
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!ui::AboutBox->Visible());
        QVERIFY(!ui::WhatDoForm->Visible());
        QVERIFY(Form().Visible());
        QVERIFY(!platform::Application->Terminated());

        // Sent to the menu itself, since an open popup takes the keyboard.
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000));
        QVERIFY(Take() == before);
        QVERIFY(Form().Visible());
        QCOMPARE(Beeps(), 0);
    }

    void whatDoEntryShowsHelpModally() {
        QMenu* menu = OpenByMouse(Form().Help1);
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        // Choosing the entry does not return while the help window is modal, so the click runs
        // inside the helper that closes it.
        QWidget* modal = RunAndCloseModal([&] { ChooseByMouse(menu, Form().Whatdo); });
        QCOMPARE(modal, ui::WhatDoForm->Window());
        QVERIFY(!ui::WhatDoForm->Visible());
        QVERIFY(Form().Visible());
    }

    // The About box is modeless: the main window takes a date while it is open, and choosing the
    // entry again brings the one box back to the front and activates it.
    void aboutEntryIsModelessAndShowsOneBox() {
        QMenu* menu = OpenByMouse(Form().Help1);
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        ChooseByMouse(menu, Form().About);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(ui::AboutBox->Visible());
        // Activation comes from the window system and may arrive later than the click, so it is
        // waited for.
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == ui::AboutBox->Window(); }, 1000));

        Activate(Form().Window());
        EnterDate(0, 0, "1901");
        QCOMPARE(KeyAndCloseModal(Qt::Key_Return), QString());
        QCOMPARE(Line(), QStringLiteral("War/ist/wird ein Tuesday."));
        QVERIFY(ui::AboutBox->Visible());

        menu = OpenByMouse(Form().Help1);
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        ChooseByMouse(menu, Form().About);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == ui::AboutBox->Window(); }, 1000));
        const QWidgetList visible = VisibleWindows();
        // Exactly the main window and one About box: a second box or a menu left open would raise
        // the count.
        QCOMPARE(visible.size(), 2);
        QVERIFY(visible.contains(ui::AboutBox->Window()));
        QVERIFY(visible.contains(Form().Window()));
    }

    // A year pasted with control characters in it (a NUL, a line break, a tab) is the year the
    // field shows: the date is answered, where the hidden characters made it the letters notice.
    void pastedYearWithControlCharactersIsAnswered_data() {
        QTest::addColumn<QString>("pasted");
        // The escape takes exactly four hex digits, so this is 19, a NUL, then 01. QStringLiteral
        // keeps the whole length, where a conversion from a plain C string would stop at the NUL.
        QTest::newRow("NUL inside") << QStringLiteral("19\u000001");
        QTest::newRow("line break after") << QStringLiteral("1901\n");
        QTest::newRow("tab before") << QStringLiteral("\t1901");
    }

    void pastedYearWithControlCharactersIsAnswered() {
        QFETCH(QString, pasted);
        // Selects the date and leaves the focus in an empty year field.
        EnterDate(0, 0, "");
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(YearField(), Qt::Key_V, Qt::ControlModifier);
        // Each pasted text has five characters and the field holds four. The control character
        // must go before the limit applies: cutting a tab and 1901 to four first would leave 190.
        QCOMPARE(YearField()->text(), QStringLiteral("1901"));
        QCOMPARE(KeyAndCloseModal(Qt::Key_Return), QString());
        QCOMPARE(Beeps(), 0);
        QCOMPARE(Line(), QStringLiteral("War/ist/wird ein Tuesday."));
    }

    // The year field holds four characters; how a limited edit refuses or cuts the rest is the
    // layer's rule, tested on a form of its own.
    void fifthTypedCharacterIsRefused() {
        TypeYear("12345");
        QCOMPARE(YearField()->text(), QStringLiteral("1234"));
        // With the field full, a further single key must change nothing either.
        QTest::keyClick(YearField(), Qt::Key_X);
        QCOMPARE(YearField()->text(), QStringLiteral("1234"));
    }
};

int main(int argc, char** argv) {
    MainWindowInputTest tests;
    // The result becomes the exit code, by which a test runner tells success from failure.
    return RunWithForms(argc, argv, tests);
}

#include "ui_main_window_input_test.moc"
