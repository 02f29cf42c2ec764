// The seam between the forms and the program that runs them.
//
// The forms and controls ask the program four things, and only through this interface: a
// button's or menu entry's handler is about to run; whether the program is ending; whether a form
// is the main form; and that the main form was closed. TApplication implements it; what it does
// then (building the forms it has held back, ending the event loop) is its own policy, which the
// forms know nothing of. While no application object exists, a host that does nothing stands in.
#pragma once

namespace platform {

class TForm;

class TFormHost {
public:
    TFormHost() = default;
    TFormHost(const TFormHost&) = delete;
    TFormHost& operator=(const TFormHost&) = delete;

    // A handler of a button or a menu entry is about to run: whatever it may reach must exist now.
    virtual void BeforeHandler() = 0;
    // True once the program is ending: no modal display starts any more.
    virtual bool Ending() const = 0;
    // True for the form whose closing ends the program.
    virtual bool IsMainForm(const TForm& form) const = 0;
    // The main form's Close was called: the program ends.
    virtual void MainFormClosed() = 0;

protected:
    ~TFormHost() = default;
};

namespace detail {

// The host the forms talk to: the one set, or the stand-in that does nothing.
TFormHost& FormHost();
// Makes host the forms' host; nullptr puts the stand-in back.
void SetFormHost(TFormHost* host);

} // namespace detail

} // namespace platform
