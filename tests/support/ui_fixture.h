// Test support for the windows: the program's real forms on the offscreen platform, a beep counter
// and a way to act on a modal window from inside the call that shows it.
#pragma once

#include "platform/qt/application.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace testing_support {

// Records every top-level window that receives a Show event, however briefly it is shown, for as
// long as it exists. Create it before the first form to see everything shown at start.
class ShowRecorder : public QObject {
public:
    ShowRecorder();
    ~ShowRecorder() override;
    std::vector<QWidget*> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The number of MessageBeep calls since the last ResetBeeps.
int Beeps();
void ResetBeeps();

// When the seven forms after the main one are built: at once, or as in the program, once the main
// window's first frame is out.
enum class HiddenForms { AtOnce, AfterFirstFrame };

// Creates the application object (offscreen unless QT_QPA_PLATFORM says otherwise) and the eight
// forms as the program does, shows the main form, waits until every form is built, then runs the
// QtTest object. Returns QTest's exit code.
int RunWithForms(int argc, char** argv, QObject& tests, HiddenForms hidden = HiddenForms::AtOnce);

// Runs the QtTest object as QTest::qExec does, without the offscreen platform's warnings that it
// cannot raise a window or grab the keyboard. For tests that create the application themselves.
int RunTests(int argc, char** argv, QObject& tests);

// Arms a poll, every pollMs, that waits (up to timeoutMs) for a modal window to be active and then
// runs action on it. Call it right before the call that shows the modal window. Returns a flag
// that tells afterwards whether the action ran.
std::shared_ptr<bool> WhenModal(std::function<void(QWidget* modal)> action, int timeoutMs = 3000,
                                int pollMs = 10);

// Shows a modal form by calling show, and closes whatever modal window is then up with its OK
// button. Returns the widget that was modal, or nullptr if none came up.
QWidget* RunAndCloseModal(const std::function<void()>& show);

// Brings the program back to its state at start, as far as a test can: no drop-down open, every
// window but the main one hidden, no selection, an empty year field, an empty result line, silver,
// DayValue 0, no beeps.
void ResetProgram();

// Activates a window and waits until it is active.
void Activate(QWidget* window);

// Shows a form and makes it the active window.
void ShowActive(platform::TForm& form);

// Presses a key as the window system delivers it: to the active window, through its shortcuts.
void Press(platform::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace testing_support
