// The application object on probe forms of its own: which form is the main form, what Run shows,
// what ends Run, what closing the other forms does, that a modal display asked for after the end
// shows nothing, that no form is destroyed before the end, and the windows' captions. The first
// test sees the application's very first showing, so it stays first.
#include "tests/platform/test_forms.h"

#include <QPointer>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

using namespace testing_support;
using namespace test_forms;

namespace {

ShowRecorder* recorder = nullptr;
TMainProbeForm* mainForm = nullptr;
TProbeForm* probe = nullptr;
TMemoForm* memos = nullptr;

// Runs the application, with step queued to run inside its event loop. Returns Run's result, or
// -1 if Run had not returned after five seconds (the guard ends the loop then).
int RunWith(const std::function<void()>& step) {
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&guardFired] {
        guardFired = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    QTimer::singleShot(0, &guard, step);
    const int result = Application->Run();
    return guardFired ? -1 : result;
}

// What a row does from inside the event loop, the main form being shown.
using Step = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Step)

class ApplicationTest : public QObject {
    Q_OBJECT

    std::vector<QPointer<QWidget>> windows_;

private slots:
    void initTestCase() {
        for (const auto& form : Application->Forms()) {
            windows_.emplace_back(form->Window());
        }
    }

    void runShowsTheMainFormAndNoOther() {
        QWidgetList visibleInRun;
        const int result = RunWith([&] {
            visibleInRun = VisibleWindows();
            mainForm->Close();
        });
        QCOMPARE(result, 0);
        QCOMPARE(visibleInRun, QWidgetList{mainForm->Window()});
        QCOMPARE(recorder->shown, std::vector<QWidget*>{mainForm->Window()});
    }

    void firstFormCreatedIsTheMainForm() {
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(mainForm));
        const std::vector<TForm*> order{mainForm, probe, memos};
        std::vector<TForm*> forms;
        for (const auto& form : Application->Forms()) {
            forms.push_back(form.get());
        }
        QCOMPARE(forms, order);
    }

    void closingTheMainFormEndsRunWithZero_data() {
        QTest::addColumn<Step>("step");
        QTest::newRow("Close, nothing else open") << Step([] { mainForm->Close(); });
        QTest::newRow("Close with another form open") << Step([] {
            probe->Show();
            mainForm->Close();
        });
        QTest::newRow("close command with another form open and active") << Step([] {
            probe->Show();
            Activate(probe->Window());
            mainForm->Window()->close();
        });
        QTest::newRow("Terminate inside another form's modal loop") << Step([] {
            WhenModal([](QWidget*) { Application->Terminate(); });
            QCOMPARE(memos->ShowModal(), mrNone);
        });
        QTest::newRow("main form's Close inside another form's modal loop") << Step([] {
            WhenModal([](QWidget*) { mainForm->Close(); });
            QCOMPARE(memos->ShowModal(), mrNone);
        });
    }

    void closingTheMainFormEndsRunWithZero() {
        QFETCH(Step, step);
        const int result = RunWith(step);
        QCOMPARE(result, 0);
        QVERIFY(Application->Terminated());
        QCOMPARE(VisibleWindows(), QWidgetList{});
        QVERIFY(!memos->Modal());
    }

    void closingAnotherFormOnlyHidesIt_data() {
        QTest::addColumn<bool>("byCloseCommand");
        QTest::newRow("Close") << false;
        QTest::newRow("close command") << true;
    }

    void closingAnotherFormOnlyHidesIt() {
        QFETCH(bool, byCloseCommand);
        bool runGoesOn = false;
        bool hidden = false;
        const int result = RunWith([&] {
            probe->Show();
            if (byCloseCommand) {
                probe->Window()->close();
            } else {
                probe->Close();
            }
            hidden = !probe->Visible();
            QTest::qWait(50);
            runGoesOn = mainForm->Visible() && !Application->Terminated();
            mainForm->Close();
        });
        QCOMPARE(result, 0);
        QVERIFY(hidden);
        QVERIFY(runGoesOn);
    }

    // Once the program is ending, ShowModal returns at once and the form never shows: in the
    // handler that ended it, and after Run has returned.
    void showModalAfterTheEndShowsNothing() {
        ShowRecorder shows;
        // Should ShowModal show the form after all, this ends its display, so that the test fails
        // rather than hangs.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [] { memos->Close(); });
        closer.start(1000);
        int inHandler = -1;
        bool returned = false;
        const int result = RunWith([&] {
            mainForm->Close();
            inHandler = memos->ShowModal();
            returned = true;
        });
        QCOMPARE(result, 0);
        QVERIFY(returned);
        QCOMPARE(inHandler, mrNone);
        QCOMPARE(memos->ShowModal(), mrNone);
        QCOMPARE(shows.shown, std::vector<QWidget*>{mainForm->Window()}); // by Run, before the end
        QVERIFY(!memos->Visible());
    }

    void captionsAreTheDescriptionsTexts_data() {
        QTest::addColumn<TForm*>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main form") << static_cast<TForm*>(mainForm) << QStringLiteral("Hauptfenster");
        QTest::newRow("dialog") << static_cast<TForm*>(probe) << QStringLiteral("Probe");
        QTest::newRow("another dialog") << static_cast<TForm*>(memos) << QStringLiteral("Memos");
    }

    void captionsAreTheDescriptionsTexts() {
        QFETCH(TForm*, form);
        QFETCH(QString, caption);
        form->Show();
        QCOMPARE(form->Window()->windowTitle(), caption);
        QCOMPARE(QString::fromStdString(form->Caption()), caption);
        // The window system's title is the window's title alone: no program name after it.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        QCOMPARE(form->Window()->windowHandle()->title(), caption);
        if (form != mainForm) {
            form->Close();
        }
    }

    void formsLiveUntilTheEnd() {
        QCOMPARE(windows_.size(), std::size_t{3});
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            QVERIFY2(!windows_[i].isNull(), qPrintable(QStringLiteral("form %1 destroyed").arg(i)));
            QCOMPARE(windows_[i].data(), Application->Forms()[i]->Window());
        }
    }
};

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    TApplication application(1, programArgv);
    ShowRecorder showRecorder;
    recorder = &showRecorder;
    application.CreateForm(mainForm);
    application.CreateForm(probe);
    application.CreateForm(memos);
    application.CreateDeferredForms();
    ApplicationTest tests;
    return RunTests(argc, argv, tests);
}

#include "platform_application_test.moc"
