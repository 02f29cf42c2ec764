// What the controls' own code shares. Internal to the forms layer.
#pragma once

#include <QWidget>

namespace platform {
class TForm;
class TWinControl;
}

namespace platform::detail {

// Adds control to form's controls, in the order they are made (form.cpp): the form hands the
// controls this registration, so that they need nothing else of it.
void JoinForm(TForm& form, TWinControl* control);

// Puts a control's widget where its record says, in its parent's client area.
template <class Props>
void Place(QWidget* widget, const Props& props) {
    widget->setGeometry(props.Left, props.Top, props.Width, props.Height);
}

} // namespace platform::detail
