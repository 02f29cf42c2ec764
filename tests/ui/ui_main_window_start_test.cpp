// The program's start as the entry runs it: the eight forms created, then the application's Run.
// Exactly one window, the main window, is shown, at its designed place and size, and the focus is
// in the month list once it is active. This runs in its own process, before anything else has
// shown a window.
#include "tests/ui/ui_main_window_driving.h"
#include "ui/start_up.h"


#include <cstdlib>

using namespace main_window;
using testing_support::VisibleWindows;

namespace {


testing_support::ShowRecorder* recorder = nullptr;

} // namespace

class MainWindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheMainWindowIsShownAtStart() {
        QVERIFY(recorder->shown.empty());
        for (const auto& form : platform::Application->Forms()) {
            QVERIFY(!form->Visible());
        }

        QWidgetList visible;
        std::vector<QWidget*> shown;
        QPoint place;
        QSize size;
        QWidget* focus = nullptr;
        platform::TWinControl* active = nullptr;
        bool becameActive = false;
        QTimer::singleShot(0, qApp, [&] {
            QWidget* window = Form().Window();
            becameActive = QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
            visible = VisibleWindows();
            shown = recorder->shown;
            place = window->pos();
            size = window->size();
            focus = QApplication::focusWidget();
            active = Form().ActiveControl();
            Form().Close();
        });
        const int exitCode = platform::Application->Run();

        QCOMPARE(exitCode, 0);
        QVERIFY(becameActive);
        QCOMPARE(visible, QWidgetList{Form().Window()});
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown.front(), Form().Window());
        QCOMPARE(place, QPoint(207, 119));
        // The outer 530 x 365 less the nominal frame (4 px each side) and caption bar (19 px).
        QCOMPARE(size, QSize(522, 338));
        QCOMPARE(Form().Width(), 530);
        QCOMPARE(Form().Height(), 365);
        QCOMPARE(active, static_cast<platform::TWinControl*>(&Form().MonthListBox));
        QCOMPARE(focus, Form().MonthListBox.Handle());
        QVERIFY(VisibleWindows().isEmpty());
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    platform::TApplication application(1, programArgv);
    testing_support::ShowRecorder shows;
    recorder = &shows;
    ui::CreateForms(application);
    MainWindowStartTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "ui_main_window_start_test.moc"
