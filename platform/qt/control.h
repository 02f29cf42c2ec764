// The base classes of every control: TObject (not copyable, the sender of events), TControl (one
// widget on a form or a panel) and TWinControl (a control that can take the focus or hold others).
#pragma once

class QWidget;

namespace platform {

class TForm;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A control: one widget on a form or on a panel. The widget belongs to the form's window and lives
// as long as the form.
class TControl : public TObject {
public:
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Moves and sizes the control within its parent's client area.
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    TForm& Form() const { return *form_; }
    // The control's widget, for the layer's own code and for tests that drive the real widgets;
    // the windows in ui/ do not use it (they include no toolkit header).
    QWidget* Handle() const { return widget_; }

protected:
    TControl(TForm& form, QWidget* widget);

private:
    TForm* form_;
    QWidget* widget_;
};

// A control that can take the focus or hold other controls. Built on a parent, it joins its
// form's tab order.
class TWinControl : public TControl {
public:
    void SetFocus();
    bool Focused() const;
    int TabOrder() const { return tabOrder_; }
    // The widget that children of this control are placed in.
    virtual QWidget* ClientHandle() const { return Handle(); }

protected:
    // The form itself, which is in no tab order.
    TWinControl(TForm& form, QWidget* widget);
    TWinControl(TWinControl* parent, QWidget* widget, int tabOrder);

private:
    int tabOrder_;
};

} // namespace platform
