// Test support for the forms layer on real widgets: the offscreen platform without its notes, a
// beep counter, a record of the windows shown, and ways to act on a modal window from inside the
// call that shows it. Knows nothing of the program's windows.
#pragma once

#include "platform/qt/application.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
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

// Makes the offscreen platform the default (QT_QPA_PLATFORM still chooses another) and drops its
// notes that it cannot raise a window or grab the keyboard. Call before the application object.
void UseOffscreenPlatform();

// Counts MessageBeep calls from now on, in place of the bell.
void CountBeeps();
// The number of MessageBeep calls since the last ResetBeeps.
int Beeps();
void ResetBeeps();

// Runs the QtTest object as QTest::qExec does, without the offscreen platform's warnings that it
// cannot raise a window or grab the keyboard. For tests that create the application themselves.
int RunTests(int argc, char** argv, QObject& tests);

// Arms a poll, every pollMs, that waits (up to timeoutMs) for a modal window to be active and then
// runs action on it. Call it right before the call that shows the modal window. Returns a flag
// that tells afterwards whether the action ran. The poll's default of 30 ms keeps it off the
// multimedia timers that Qt on Windows takes for intervals under 20 ms: under Wine their events
// stop coming once a modal display has been closed by a key.
std::shared_ptr<bool> WhenModal(std::function<void(QWidget* modal)> action, int timeoutMs = 3000,
                                int pollMs = 30);

// Shows a modal form by calling show, and closes whatever modal window is then up. Returns the
// widget that was modal, or nullptr if none came up.
QWidget* RunAndCloseModal(const std::function<void()>& show);

// Activates a window and waits until it is active.
void Activate(QWidget* window);

// The height of the toolkit's own menu bar with the given entries in the given font: the height a
// form's menu bar takes, as its font needs. For "&File" and "&Help" in the System font (DejaVu Sans,
// 13 pixels, a 15-pixel line) that is 21 pixels on Linux and 20 with Qt 6.8 on Windows, whose menu
// bar item is a pixel lower for the same font metrics.
int ToolkitMenuBarHeight(const QFont& font, const QStringList& entries);

// Shows a form and makes it the active window.
void ShowActive(platform::TForm& form);

// Presses a key as the window system delivers it: to the active window, through its shortcuts.
void Press(platform::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks an entry of an open drop-down as a hand does: the pointer moves onto the entry in several
// steps first. A drop-down takes no release for a choice until the pointer has moved since it
// opened, and Qt 6.8 judges that from the last pointer position, which a click alone, sent where
// the drop-down opened, leaves unmoved.
void ClickMenuEntry(QMenu* menu, QAction* entry);

// The top-level widgets that are visible now, popups included.
QWidgetList VisibleWindows();

} // namespace testing_support
