// The reference programs' end after their first frame, for counting instructions.
//
// With TAGWENDER_TRACE_STARTUP=exit, as for a start-up trace build of the program, a reference
// ends with exit code 0 as soon as the event loop comes round after its window's first paint, so
// that a profiler sees the start and nothing else. Without it, it does nothing.
#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

class FirstFrameExit : public QObject {
public:
    // Watches window, if the environment asks for it.
    static void Watch(QWidget* window) {
        const char* mode = std::getenv("TAGWENDER_TRACE_STARTUP");
        if (mode != nullptr && std::strcmp(mode, "exit") == 0) {
            window->installEventFilter(new FirstFrameExit(window));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    using QObject::QObject;
};
