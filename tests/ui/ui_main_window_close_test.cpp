// Every way of closing the main window ends the program: the application's Run returns 0 and no
// window of the program, an open About box or menu included, is left visible. Each case runs the
// real event loop and closes the window from inside it.
//
// The Close button closes its form without running its click event, which is wired to the same
// handler as the File menu; as both end in the form's Close, the difference cannot be seen from
// here and is proven on a form of the layer's own tests. Here it is enough that the program ends.
#include "tests/ui/ui_main_window_driving.h"
#include "ui/help_forms.h"

#include <QCloseEvent>

#include <functional>

using namespace main_window;
using namespace testing_support;

namespace {

using Way = std::function<void()>;

struct RunOutcome {
    int exitCode = -1;
    bool endedByItself = true;  // false: the guard had to end the loop
    QWidgetList visibleAfter;
};

// Runs the program's event loop, performs way from inside it once the main window is active, and
// reports how the loop ended. A way that does not end the program is cut off after a few seconds.
RunOutcome RunAndClose(const Way& way) {
    RunOutcome outcome;
    QTimer::singleShot(0, qApp, [&] {
        Activate(Form().Window());
        way();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&] {
        outcome.endedByItself = false;
        platform::Application->Terminate();
    });
    guard.start(5000);
    outcome.exitCode = platform::Application->Run();
    guard.stop();
    outcome.visibleAfter = VisibleWindows();
    return outcome;
}

// Opens the About box as its menu entry does and checks that it is up.
void OpenAbout() {
    platform::ActionOf(Form().About)->trigger();
    QVERIFY(ui::AboutBox->Visible());
}

} // namespace

Q_DECLARE_METATYPE(Way)

class MainWindowCloseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgram(); }

    void everyWayEndsWithExitCodeZero_data() {
        QTest::addColumn<Way>("way");

        QTest::newRow("Close button clicked")
            << Way([] { QTest::mouseClick(Form().CloseButt.Handle(), Qt::LeftButton); });
        QTest::newRow("Enter on the focused Close button") << Way([] {
            Form().CloseButt.SetFocus();
            QTest::keyClick(FocusWidget(), Qt::Key_Return);
        });
        QTest::newRow("Alt+C presses Close") << Way([] { QTest::keyClick(FocusWidget(), Qt::Key_C, Qt::AltModifier); });
        QTest::newRow("Alt+C from the year field") << Way([] {
            Form().YearEdit.SetFocus();
            QTest::keyClick(FocusWidget(), Qt::Key_C, Qt::AltModifier);
        });
        QTest::newRow("File menu opened by mouse") << Way([] { OpenByMouse(Form().FileMenuItem); });
        QTest::newRow("File menu opened by Alt+F")
            << Way([] { QTest::keyClick(FocusWidget(), Qt::Key_F, Qt::AltModifier); });
        QTest::newRow("Ausgehen chosen") << Way([] { platform::ActionOf(Form().Exit2)->trigger(); });
        QTest::newRow("window's own close command") << Way([] { Form().Window()->close(); });
        QTest::newRow("close event from the window system") << Way([] {
            QCloseEvent event;
            QApplication::sendEvent(Form().Window(), &event);
        });
        // The About box, opened by its menu entry, is up when the main window closes.
        QTest::newRow("Close button clicked while the About box is open") << Way([] {
            OpenAbout();
            Activate(Form().Window());
            QWidget* button = Form().CloseButt.Handle();
            QTest::mouseClick(Form().Window()->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(Form().Window(), button->rect().center()));
        });
        QTest::newRow("window's close while the About box is active") << Way([] {
            OpenAbout();
            Form().Window()->close();
        });
        QTest::newRow("Ausgehen chosen while the About box is open") << Way([] {
            OpenAbout();
            platform::ActionOf(Form().Exit2)->trigger();
        });
    }

    void everyWayEndsWithExitCodeZero() {
        QFETCH(Way, way);

        const RunOutcome outcome = RunAndClose(way);

        QVERIFY(outcome.endedByItself);
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(platform::Application->Terminated());
        QCOMPARE(outcome.visibleAfter, QWidgetList{});
        QVERIFY(!ui::AboutBox->Visible());
    }

    void closingAnotherWindowDoesNotEndTheProgram() {
        bool stillRunning = false;
        const RunOutcome outcome = RunAndClose([&] {
            ui::AboutBox->Show();
            ui::AboutBox->Window()->close();
            QTest::qWait(50);
            stillRunning = Form().Visible() && !platform::Application->Terminated();
            Form().Close();
        });
        QVERIFY(outcome.endedByItself);
        QVERIFY(stillRunning);
    }
};

int main(int argc, char** argv) {
    MainWindowCloseTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_main_window_close_test.moc"
