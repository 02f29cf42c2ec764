// The application object.
//
// TApplication owns every form. The first form created with CreateForm is the main form; Run shows
// it and dispatches events until it closes, which ends the program with exit code 0 whatever
// other window is open. The forms created after it are built once the main window's first frame is
// out, so that they do not delay it, and in any case before the program sees any input or runs any
// handler. Forms are destroyed only when the application object is, in the reverse order of their
// creation. It reads no command line and keeps no settings. The forms reach it only through the
// seam it implements (form_host.h): the deferred building of forms is its own policy.
#pragma once

#include "platform/qt/form.h"
#include "platform/qt/form_host.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QObject;

namespace platform {

namespace detail {
class SessionBus;
}

class TApplication final : private TFormHost {
public:
    // Connects to the window system. Where none can be reached, prints one line that says so and
    // how to run the program, and ends the process with exit code 1; it never aborts.
    // argv[0] names the program; the rest of the command line is not read.
    TApplication(int argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Creates a form of class F, stores it in instance (nullptr while it is built and if building
    // fails), and makes the first form so created the main form. The form stays hidden.
    // Every form after the main one is only queued, instance staying nullptr, until the deferred
    // forms are built: right after the main window's first frame, before the first input event
    // (a key, a mouse button, the wheel, a touch, a shortcut, a close request) is delivered and
    // before any button or menu handler runs, whichever comes first; they are built in the order
    // of their CreateForm calls. Once that has happened, CreateForm builds at once.
    template <class F>
    void CreateForm(F*& instance) {
        instance = nullptr;
        if (!forms_.empty() && defer_) {
            deferred_.push_back([&instance](TApplication& application) { application.Build(instance); });
            WatchForInput();
            return;
        }
        Build(instance);
    }

    // Builds the queued forms now, in their order; does nothing if none is queued. For code that
    // needs every form before the event loop has run, such as tests.
    void CreateDeferredForms();

    // Shows the main form and runs the event loop until the main form closes. Returns the exit
    // code, 0.
    int Run();
    // Ends the event loop, nested modal loops included, and hides every window.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }
    // The executable's file name without folder and extension, every letter after the first in
    // lower case.
    const std::string& Title() const { return title_; }
    // The id under which the desktop knows the program (its desktop entry's name).
    void SetDesktopId(const char* id);

private:
    // The seam the forms call.
    void BeforeHandler() override { CreateDeferredForms(); }
    bool Ending() const override { return terminated_; }
    bool IsMainForm(const TForm& form) const override { return &form == MainForm(); }
    void MainFormClosed() override { Terminate(); }

    template <class F>
    void Build(F*& instance) {
        auto form = std::make_unique<F>();
        instance = form.get();
        Adopt(std::move(form));
    }
    void Adopt(std::unique_ptr<TForm> form);
    // Installs, once, the filter that builds the queued forms before the first input event.
    void WatchForInput();

    // The command line the toolkit sees, declared before the toolkit's application object so that
    // it outlives it.
    std::string programPath_;
    int qtArgc_ = 1;
    std::array<char*, 2> qtArgv_{};
    // The buses' check, declared before the toolkit's application object, whose teardown comes
    // first.
    std::unique_ptr<detail::SessionBus> bus_;
    std::unique_ptr<QApplication> app_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<std::function<void(TApplication&)>> deferred_;
    QObject* inputWatch_ = nullptr;
    bool defer_ = true;
    std::string title_;
    bool terminated_ = false;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

} // namespace platform
