// The program's start as the entry runs it: the eight forms created, then the application's Run.
// Exactly one window, the main window, is shown, at its designed place and size, and the focus is
// in the month list once it is active. This runs in its own process, before anything else has
// shown a window.
#include "tests/ui/ui_main_window_driving.h"
#include "ui/start_up.h"

#include <QPointer>

#include <cstdlib>

using namespace main_window;

namespace {

// Records every top-level widget that receives a Show event, however briefly it is shown.
class ShowRecorder : public QObject {
public:
    QList<QPointer<QWidget>> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->isWindow()) {
                shown.append(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

ShowRecorder* recorder = nullptr;

} // namespace

class MainWindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheMainWindowIsShownAtStart() {
        QVERIFY(recorder->shown.isEmpty());
        for (const auto& form : platform::Application->Forms()) {
            QVERIFY(!form->Visible());
        }

        QWidgetList visible;
        QList<QPointer<QWidget>> shown;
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
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().data(), Form().Window());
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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    platform::TApplication application(1, programArgv);
    ShowRecorder shows;
    recorder = &shows;
    qApp->installEventFilter(&shows);
    ui::CreateForms(application);
    MainWindowStartTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "ui_main_window_start_test.moc"
