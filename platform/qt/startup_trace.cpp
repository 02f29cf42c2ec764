/*
 * Prints timed marks to stderr and can end the process after a window's first paint. Each entry
 * point first checks a mode read once from the environment. Watching a window installs an event
 * filter, whose deferred callback records its mark the same way.
 */
#include "platform/qt/startup_trace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform::trace {

namespace {

enum class Mode { Off, Print, ExitAfterFrame };

Mode TraceMode() {
    static const Mode mode = [] {
        const char* value = std::getenv("TAGWENDER_TRACE_STARTUP");
        if (value == nullptr || *value == '\0' || std::strcmp(value, "0") == 0) {
            return Mode::Off;
        }
        return std::strcmp(value, "exit") == 0 ? Mode::ExitAfterFrame : Mode::Print;
    }();
    return mode;
}

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Waits for the window's first paint; the frame is out once the event loop comes round again.
class FirstFrameFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            // With the filter as context, the callback is dropped if the window is destroyed
            // first.
            QTimer::singleShot(0, this, [] {
                Mark("first frame");
                if (TraceMode() == Mode::ExitAfterFrame) {
                    // _Exit runs no destructors or exit handlers and may leave streams unflushed.
                    std::fflush(stderr);
                    std::_Exit(0);
                }
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

void Mark(const char* what) {
    if (TraceMode() == Mode::Off) {
        return;
    }
    // Taken before now, so no difference is negative: with first at 1000.0, a mark at 1012.5 shows
    // 12.500.
    static const double first = MonotonicMs();
    const double now = MonotonicMs();
    std::fprintf(stderr, "trace %.3f %8.3f %s\n", now, now - first, what);
}

void MarkWindow(const QWidget* window) {
    if (TraceMode() != Mode::Off) {
        // The temporary byte array lives until Mark returns.
        Mark(window->windowTitle().toUtf8().constData());
    }
}

void WatchFirstFrame(QWidget* window) {
    if (TraceMode() != Mode::Off) {
        // The window, as parent, deletes the filter.
        window->installEventFilter(new FirstFrameFilter(window));
    }
}

} // namespace platform::trace
