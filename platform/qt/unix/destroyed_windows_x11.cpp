#include "platform/qt/destroyed_windows.h"

#include "platform/qt/application.h"
#include "platform/qt/form_host.h"
#include "platform/qt/widgets/form_window.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>

#include <set>

#include <xcb/xcb.h>

namespace platform::detail {

namespace {

// Treats a form whose window is gone as closed, once the event that said so has been handled.
void FormWindowDestroyed(TForm& form) {
    // Closing the main form ends the program; any other form is hidden and loses its window.
    const bool main = FormHost().IsMainForm(form);
    form.Close();
    if (main) {
        return;
    }
    auto* window = static_cast<FormWindow*>(form.Window());
    window->hide(); // a form that Close keeps open is closed all the same: it has no window
    window->ForgetNativeWindow();
}

class DestroyedWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int type = event->response_type & 0x7F;
        if (type == 0) {
            // The toolkit's requests on a window that is gone (unmap, destroy) fail: those errors
            // are expected and not shown.
            const auto* error = static_cast<const xcb_generic_error_t*>(message);
            return gone_.count(error->resource_id) > 0;
        }
        if (type != XCB_DESTROY_NOTIFY || Application == nullptr) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        for (const auto& form : Application->Forms()) {
            QWidget* window = form->Window();
            if (window->internalWinId() == destroyed->window) {
                gone_.insert(destroyed->window);
                TForm* which = form.get();
                QTimer::singleShot(0, this, [which] { FormWindowDestroyed(*which); });
                break;
            }
        }
        return false;
    }

private:
    std::set<xcb_window_t> gone_; // X never hands out an id of ours again
};

} // namespace

void WatchDestroyedWindows(QCoreApplication& app) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        app.installNativeEventFilter(new DestroyedWindowWatch(&app));
    }
}

} // namespace platform::detail
