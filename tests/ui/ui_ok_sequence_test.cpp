// The OK sequence of the main window on the real forms: which notice comes after exactly one
// beep, what the result line and the colour are before and after, and that a screen reader is
// told of the line once for each answer and never when it merely stays after a notice.
#include "tests/support/ui_fixture.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QTest>

using namespace testing_support;
using platform::TColor;

namespace {

struct Input {
    int month;
    int day;
    const char* year;
};

void Enter(const Input& input) {
    ui::WeekdayForm->MonthListBox.SetItemIndex(input.month);
    ui::WeekdayForm->DateListBox.SetItemIndex(input.day);
    ui::WeekdayForm->YearEdit.SetText(input.year);
}

// How often the result line was announced since the last press of OK.
int announcements = 0;

void CountAnnouncements(QObject* source, QAccessible::Event event) {
    if (source == ui::WeekdayForm->MessageLabel.Handle() && event == platform::detail::AnnouncingEvent) {
        ++announcements;
    }
}

// Presses OK and closes the notice that comes up; returns the notice's caption, or "" for none.
QString PressOK() {
    announcements = 0;
    QWidget* modal = RunAndCloseModal([] { ui::WeekdayForm->OKbutt.Click(); });
    return modal != nullptr ? modal->windowTitle() : QString();
}

} // namespace

class OkSequenceTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgram(); }

    void outcomes_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("line");
        QTest::addColumn<uint>("color");

        const uint silver = platform::clSilver;
        QTest::newRow("nothing entered: missing input") << -1 << -1 << "" << "Sie haben was vergessen" << "" << silver;
        QTest::newRow("no day: missing input, not year range")
            << 3 << -1 << "1800" << "Sie haben was vergessen" << "" << silver;
        QTest::newRow("year 0: year range") << 0 << 0 << "0" << "Sie fallen aus dem Rahmen" << "" << silver;
        QTest::newRow("31 April: thirty days") << 3 << 30 << "1950" << "Einige Monaten haben nur 30 Tage" << "" << silver;
        QTest::newRow("29 February 1999: February") << 1 << 28 << "1999" << "Februar ist von kurzer Dauer" << "" << silver;
        QTest::newRow("19a5: letters") << 0 << 0 << "19a5" << "Den Fingern eine Pause gönnen" << "" << silver;
        QTest::newRow("1 January 1901: Tuesday, teal")
            << 0 << 0 << "1901" << "" << "War/ist/wird ein Tuesday." << uint{platform::clTeal};
        QTest::newRow("31 December 2099 via the second lookup: Thursday, aqua")
            << 11 << 30 << "2099" << "" << "War/ist/wird ein Thursday." << uint{platform::clAqua};
        QTest::newRow("29 February 2000: Tuesday")
            << 1 << 28 << "2000" << "" << "War/ist/wird ein Tuesday." << uint{platform::clTeal};
    }

    void outcomes() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, year);
        QFETCH(QString, notice);
        QFETCH(QString, line);
        QFETCH(uint, color);

        Enter({month, day, year.toUtf8().constData()});
        QCOMPARE(PressOK(), notice);
        QCOMPARE(Beeps(), notice.isEmpty() ? 0 : 1);
        QCOMPARE(QString::fromStdString(ui::WeekdayForm->MessageLabel.Caption()), line);
        QCOMPARE(ui::WeekdayForm->Color(), TColor{color});
        QCOMPARE(announcements, notice.isEmpty() ? 1 : 0);
    }

    // A notice never changes what the window shows: after 1 January 1901 (Tuesday, teal,
    // DayValue 3) each rejected input leaves line, colour and DayValue. Only the letters notice
    // clears the inputs; every other keeps them as the user left them.
    void noticeAfterADateKeepsLineAndColour_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("inputsCleared");

        QTest::newRow("31 April 1950: thirty days") << 3 << 30 << "1950" << "Einige Monaten haben nur 30 Tage" << false;
        QTest::newRow("30 February 2000: February") << 1 << 29 << "2000" << "Februar ist von kurzer Dauer" << false;
        QTest::newRow("year 2100: year range") << 0 << 0 << "2100" << "Sie fallen aus dem Rahmen" << false;
        QTest::newRow("year field emptied: missing input") << 0 << 0 << "" << "Sie haben was vergessen" << false;
        QTest::newRow("19a5: letters, inputs cleared") << 4 << 9 << "19a5" << "Den Fingern eine Pause gönnen" << true;
        QTest::newRow("one blank: letters, inputs cleared") << 4 << 9 << " " << "Den Fingern eine Pause gönnen" << true;
    }

    void noticeAfterADateKeepsLineAndColour() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, year);
        QFETCH(QString, notice);
        QFETCH(bool, inputsCleared);

        Enter({0, 0, "1901"});
        QCOMPARE(PressOK(), QString());
        QCOMPARE(ui::DayValue, rules::DayValueType{3});
        QCOMPARE(announcements, 1);

        Enter({month, day, year.toUtf8().constData()});
        QCOMPARE(PressOK(), notice);
        QCOMPARE(Beeps(), 1);
        QCOMPARE(QString::fromStdString(ui::WeekdayForm->MessageLabel.Caption()),
                 QStringLiteral("War/ist/wird ein Tuesday."));
        QCOMPARE(ui::WeekdayForm->Color(), TColor{platform::clTeal});
        QCOMPARE(ui::DayValue, rules::DayValueType{3});
        QCOMPARE(announcements, 0);
        QCOMPARE(ui::WeekdayForm->MonthListBox.ItemIndex(), inputsCleared ? -1 : month);
        QCOMPARE(ui::WeekdayForm->DateListBox.ItemIndex(), inputsCleared ? -1 : day);
        QCOMPARE(QString::fromStdString(ui::WeekdayForm->YearEdit.Text()), inputsCleared ? QString() : year);
    }

    // The same date again is the same answer again, and is announced again.
    void theSameAnswerAgainIsAnnouncedAgain() {
        Enter({0, 0, "1901"});
        QCOMPARE(PressOK(), QString());
        QCOMPARE(PressOK(), QString());
        QCOMPARE(announcements, 1);
    }

    // OK after the letters notice, with nothing re-entered, is missing input: the selections are
    // really gone, not only shown as gone.
    void afterLettersTheInputsStartAfresh() {
        Enter({0, 0, "19a5"});
        QCOMPARE(PressOK(), QStringLiteral("Den Fingern eine Pause gönnen"));
        ResetBeeps();
        QCOMPARE(PressOK(), QStringLiteral("Sie haben was vergessen"));
        QCOMPARE(Beeps(), 1);
        QCOMPARE(QString::fromStdString(ui::WeekdayForm->MessageLabel.Caption()), QString());
        QCOMPARE(ui::WeekdayForm->Color(), TColor{platform::clSilver});
        QCOMPARE(ui::DayValue, rules::DayValueType{0});
    }
};

int main(int argc, char** argv) {
    OkSequenceTest tests;
    platform::SetAccessibleEventListener(&CountAnnouncements);
    return RunWithForms(argc, argv, tests);
}

#include "ui_ok_sequence_test.moc"
