/*
 * Forwards geometry, visibility, enabling and focus to the wrapped widget without keeping copies,
 * so every getter reports the widget's current state.
 */
#include "platform/qt/control.h"

#include "platform/qt/form.h"

#include <QWidget>

namespace platform {

TControl::TControl(TForm& form, QWidget* widget) : form_(&form), widget_(widget) {}

int TControl::Left() const {
    return widget_->x();
}
int TControl::Top() const {
    return widget_->y();
}
int TControl::Width() const {
    return widget_->width();
}
int TControl::Height() const {
    return widget_->height();
}
void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}
// False while the form is still hidden, even for a control not itself hidden.
bool TControl::Visible() const {
    return widget_->isVisible();
}
// Also false while a parent widget is disabled, whatever SetEnabled was given.
bool TControl::Enabled() const {
    return widget_->isEnabled();
}
void TControl::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

TWinControl::TWinControl(TForm& form, QWidget* widget) : TControl(form, widget), tabOrder_(-1) {}

TWinControl::TWinControl(TWinControl* parent, QWidget* widget, int tabOrder)
    : TControl(parent->Form(), widget), tabOrder_(tabOrder) {
    // Runs during construction, before any derived part exists, so the form may only store the
    // pointer here.
    Form().AddControl(this);
}

void TWinControl::SetFocus() {
    Handle()->setFocus(Qt::OtherFocusReason);
}

// False while the control's window is inactive, even right after SetFocus.
bool TWinControl::Focused() const {
    return Handle()->hasFocus();
}

} // namespace platform
