#include "tests/support/platform_fixture.h"

#include <QMenuBar>

#include <cstdlib>

namespace testing_support {

namespace {

int beeps = 0;

void CountBeep(unsigned) {
    ++beeps;
}

QtMessageHandler nextHandler = nullptr;

// Drops the offscreen platform's notes that it cannot raise a window or grab the keyboard for an
// open menu (it has no stacking order and one input queue, so nothing is lost) and hands every
// other message on: to QTest's log while tests run.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message == QLatin1String("This plugin does not support raise()") ||
                                 message == QLatin1String("This plugin does not support grabbing the keyboard"))) {
        return;
    }
    if (nextHandler != nullptr) {
        nextHandler(type, context, message);
    } else {
        qt_message_output(type, context, message);
    }
}

} // namespace

void UseOffscreenPlatform() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    nextHandler = qInstallMessageHandler(&QuietOffscreenNotes);
}

void CountBeeps() {
    platform::SetBeepHandler(&CountBeep);
}

int Beeps() {
    return beeps;
}

void ResetBeeps() {
    beeps = 0;
}

int RunTests(int argc, char** argv, QObject& tests) {
    // QTest installs its log's message handler in qInit; the filter goes in front of it.
    QTest::qInit(&tests, argc, argv);
    const QtMessageHandler before = nextHandler;
    nextHandler = qInstallMessageHandler(&QuietOffscreenNotes);
    const int result = QTest::qRun();
    qInstallMessageHandler(nextHandler);
    nextHandler = before;
    QTest::qCleanup();
    return result;
}

std::shared_ptr<bool> WhenModal(std::function<void(QWidget* modal)> action, int timeoutMs, int pollMs) {
    auto ran = std::make_shared<bool>(false);
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(pollMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return ran;
}

QWidget* RunAndCloseModal(const std::function<void()>& show) {
    // The poll lives only as long as this call: a show that brings up no modal window must not
    // leave it armed for the next one.
    QWidget* seen = nullptr;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            poll.stop();
            seen = modal;
            if (platform::TForm* form = platform::FormOfWindow(modal)) {
                form->Close();
            } else {
                modal->close();
            }
        } else if (clock.elapsed() > 3000) {
            poll.stop();
        }
    });
    poll.start();
    show();
    return seen;
}

void Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    // The offscreen platform does not activate a window again that it still counts as focused
    // after the window was hidden and shown, and Qt 6.8's offscreen platform on Windows makes no
    // window active by activateWindow alone: only the application's own call makes it active then.
    // Qt 6.5 deprecated the call in favour of activateWindow, which is not enough here.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}

int ToolkitMenuBarHeight(const QFont& font, const QStringList& entries) {
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.setFont(font);
    for (const QString& entry : entries) {
        bar.addMenu(entry);
    }
    return bar.sizeHint().height();
}

void ShowActive(platform::TForm& form) {
    form.Show();
    Activate(form.Window());
}

void Press(platform::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(form.Window()->windowHandle(), key, modifiers);
}

void ClickMenuEntry(QMenu* menu, QAction* entry) {
    const QPoint target = menu->actionGeometry(entry).center();
    const QPoint from(0, 0);
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(menu, from + (target - from) * step / steps);
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, target);
}

QWidgetList VisibleWindows() {
    QWidgetList visible;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            visible.append(widget);
        }
    }
    return visible;
}

ShowRecorder::ShowRecorder() {
    QCoreApplication::instance()->installEventFilter(this);
}

ShowRecorder::~ShowRecorder() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ShowRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow()) {
            shown.push_back(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace testing_support
