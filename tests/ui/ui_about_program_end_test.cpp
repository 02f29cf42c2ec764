// Closing the main window while the About box is open ends the program's event loop with exit
// code 0 and takes the About box with it, whichever way the main window is closed. Runs the real
// event loop of the application object, so it has an executable of its own.
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/weekday_form.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace testing_support;

class AboutProgramEndTest : public QObject {
    Q_OBJECT

private slots:
    void closingTheMainWindowEndsTheProgramAndHidesAbout_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("system close") << "system close";
        QTest::newRow("Close button") << "Close button";
        QTest::newRow("File menu, Ausgehen") << "File menu";
    }

    void closingTheMainWindowEndsTheProgramAndHidesAbout() {
        QFETCH(QString, way);
        platform::ActionOf(ui::WeekdayForm->About)->trigger();
        QVERIFY(ui::AboutBox->Visible());
        bool aboutUpWhenClosing = false;
        QTimer::singleShot(0, qApp, [&] {
            aboutUpWhenClosing = ui::AboutBox->Visible();
            if (way == "system close") {
                ui::WeekdayForm->Window()->close();
            } else if (way == "Close button") {
                QWidget* button = ui::WeekdayForm->CloseButt.Handle();
                QTest::mouseClick(ui::WeekdayForm->Window()->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(ui::WeekdayForm->Window(), button->rect().center()));
            } else {
                platform::ActionOf(ui::WeekdayForm->Exit2)->trigger();
            }
        });
        // A safety net: a loop that does not end fails the test instead of hanging it.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(platform::Application->Run(), 0);
        QVERIFY(platform::Application->Terminated());
        QVERIFY(aboutUpWhenClosing);
        QVERIFY(!ui::AboutBox->Visible());
        QVERIFY(!ui::WeekdayForm->Visible());
    }
};

int main(int argc, char** argv) {
    AboutProgramEndTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_about_program_end_test.moc"
