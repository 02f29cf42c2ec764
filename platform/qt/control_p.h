// What the controls' own code shares. Internal to the forms layer.
#pragma once

#include <QWidget>

namespace platform::detail {

// Puts a control's widget where its record says, in its parent's client area.
template <class Props>
void Place(QWidget* widget, const Props& props) {
    widget->setGeometry(props.Left, props.Top, props.Width, props.Height);
}

} // namespace platform::detail
