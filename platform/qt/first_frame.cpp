#include "platform/qt/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace platform::detail {

namespace {

std::chrono::milliseconds fallback{500};

// Watches one window for its first showing and for a paint while it is active, and runs the work
// once after that paint or after the time-out since the first showing, whichever comes first. It
// deletes itself once the work has run; as the window's child it goes with the window otherwise.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isActiveWindow()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &FirstFrameWatcher::Run);
        } else if (event->type() == QEvent::Show && !fallbackArmed_) {
            fallbackArmed_ = true;
            QTimer::singleShot(fallback, this, &FirstFrameWatcher::Run);
        }
        return false;
    }

private:
    void Run() {
        if (!work_) {
            return;
        }
        std::function<void()> work = std::move(work_);
        work_ = nullptr;
        parent()->removeEventFilter(this);
        deleteLater();
        work();
    }

    std::function<void()> work_;
    bool fallbackArmed_ = false;
};

} // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> work) {
    new FirstFrameWatcher(window, std::move(work));
}

void SetFirstFrameFallback(std::chrono::milliseconds delay) {
    fallback = delay;
}

} // namespace platform::detail
