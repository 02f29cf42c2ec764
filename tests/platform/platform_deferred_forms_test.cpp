// The forms created after the main one are built late, but always in time: right after the main
// window's first frame (by that paint, not by the time-out behind it), before a menu or button
// handler runs, and before an input event or a close request is delivered. Each case builds an
// application object of its own, so that its forms are still queued when it starts.
#include "tests/platform/test_forms.h"
#include "tests/support/try_verify.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <functional>
#include <vector>

using namespace testing_support;
using namespace test_forms;
using namespace std::chrono_literals;

namespace {

// The instance variable of the queued form while a case runs.
TProbeForm** queued = nullptr;

bool QueuedFormBuilt() {
    return queued != nullptr && *queued != nullptr;
}

// A main form whose handlers note whether the queued form was built when they ran.
template <class F>
struct TWatchedFormDfm {
    static constexpr TFormProps Form{.Caption = "Beobachtet", .Left = 20, .Top = 20, .Width = 300, .Height = 200};
    static constexpr TMainMenuProps Menu{};
    static constexpr TMenuItemProps FileItem{.Caption = "&Datei", .OnClick = Handler<&F::Handled>};
    static constexpr TMenuItemProps FileEnd{.Caption = "&Ende", .OnClick = Handler<&F::Handled>};
    static constexpr TBitBtnProps HelpBtn{.Left = 8, .Top = 8, .Width = 89, .Height = 33, .TabOrder = 0,
                                          .Kind = TBitBtnKind::bkHelp, .OnClick = Handler<&F::Handled>};
};

class TWatchedForm : public TForm {
    using Dfm = TWatchedFormDfm<TWatchedForm>;

public:
    TWatchedForm() : TForm(Dfm::Form) {}

    TMainMenu Menu{this, Dfm::Menu};
    TMenuItem FileItem{Menu, Dfm::FileItem};
    TMenuItem FileEnd{FileItem, Dfm::FileEnd};
    TBitBtn HelpBtn{this, Dfm::HelpBtn};

    std::vector<bool> builtAtHandler;
    void Handled(TObject*) { builtAtHandler.push_back(QueuedFormBuilt()); }
};

// An application with a watched main form and one more form, queued; neither is shown.
struct Program {
    Program() {
        application.CreateForm(main);
        application.CreateForm(second);
        queued = &second;
    }
    ~Program() { queued = nullptr; }

    char name[10] = "tagwender";
    char* argv[2] = {name, nullptr};
    TApplication application{1, argv};
    TWatchedForm* main = nullptr;
    TProbeForm* second = nullptr;
};

// Notes, for one widget, whether the queued form was built when the first event of a type
// reached it.
class EventProbe : public QObject {
public:
    EventProbe(QWidget* widget, QEvent::Type type) : type_(type) { widget->installEventFilter(this); }
    bool seen = false;
    bool builtWhenSeen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_ && !seen) {
            seen = true;
            builtWhenSeen = QueuedFormBuilt();
        }
        return false;
    }

private:
    QEvent::Type type_;
};

// What a row does to the watched form.
using Act = std::function<void(TWatchedForm&)>;
// Which widget of the watched form a row's event goes to.
using Target = std::function<QWidget*(TWatchedForm&)>;

} // namespace

Q_DECLARE_METATYPE(Act)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(QEvent::Type)

class DeferredFormsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetFirstFrameFallback(500ms); }

    // With the time-out made far longer than the wait, only the first paint can build the form.
    void builtByTheMainWindowsFirstPaint() {
        SetFirstFrameFallback(60s);
        Program program;
        QCOMPARE(program.second, nullptr);
        QCOMPARE(program.application.Forms().size(), std::size_t{1});
        EventProbe paint(program.main->Window(), QEvent::Paint);
        program.main->Show();
        TRY_VERIFY_WITH_TIMEOUT(program.second != nullptr, 5000);
        QVERIFY(paint.seen);
        QVERIFY(!paint.builtWhenSeen);
        QCOMPARE(program.application.Forms().back().get(), static_cast<TForm*>(program.second));
        QVERIFY(!program.second->Visible());
        // From now on a form is built at once.
        TMemoForm* later = nullptr;
        program.application.CreateForm(later);
        QVERIFY(later != nullptr);
    }

    void builtBeforeAHandlerRuns_data() {
        QTest::addColumn<Act>("act");
        QTest::newRow("menu-bar entry opened") << Act([](TWatchedForm& form) {
            MenuOf(form.FileItem)->popup(QPoint(0, 0));
            MenuOf(form.FileItem)->hide();
        });
        QTest::newRow("drop-down entry chosen") << Act([](TWatchedForm& form) { ActionOf(form.FileEnd)->trigger(); });
        QTest::newRow("button clicked without input, as assistive technology does")
            << Act([](TWatchedForm& form) { static_cast<QPushButton*>(form.HelpBtn.Handle())->click(); });
    }

    void builtBeforeAHandlerRuns() {
        QFETCH(Act, act);
        Program program;
        QCOMPARE(program.second, nullptr);
        act(*program.main);
        QCOMPARE(program.main->builtAtHandler, std::vector<bool>{true});
    }

    void builtBeforeAnEventIsDelivered_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<Act>("act");
        const Target window = [](TWatchedForm& form) { return form.Window(); };
        const Target button = [](TWatchedForm& form) { return form.HelpBtn.Handle(); };
        QTest::newRow("close request from the window system") << window << QEvent::Close << Act([](TWatchedForm& form) {
            QCloseEvent event;
            QApplication::sendEvent(form.Window(), &event);
        });
        QTest::newRow("window's close command")
            << window << QEvent::Close << Act([](TWatchedForm& form) { form.Window()->close(); });
        QTest::newRow("key press") << button << QEvent::KeyPress
                                   << Act([](TWatchedForm& form) { QTest::keyClick(form.HelpBtn.Handle(), Qt::Key_A); });
        QTest::newRow("mouse press") << button << QEvent::MouseButtonPress << Act([](TWatchedForm& form) {
            QTest::mousePress(form.HelpBtn.Handle(), Qt::LeftButton);
            QTest::mouseRelease(form.HelpBtn.Handle(), Qt::LeftButton);
        });
    }

    void builtBeforeAnEventIsDelivered() {
        QFETCH(Target, target);
        QFETCH(QEvent::Type, type);
        QFETCH(Act, act);
        Program program;
        QCOMPARE(program.second, nullptr);
        EventProbe probe(target(*program.main), type);
        act(*program.main);
        QVERIFY(probe.seen);
        QVERIFY(probe.builtWhenSeen);
    }
};

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    DeferredFormsTest tests;
    return RunTests(argc, argv, tests);
}

#include "platform_deferred_forms_test.moc"
