// The widgets behind forms and menu entries, for the layer's own code and for tests that drive
// the real widgets, and the start-up seam such tests need. The windows in ui/ do not include this.
#pragma once

#include "platform/qt/accessibility.h"
#include "platform/qt/accessibility_toolkit.h"
#include "platform/qt/first_frame.h"
#include "platform/qt/forms.h"
#include "platform/qt/form_p.h"
#include "platform/qt/menus_p.h"
#include "platform/qt/widgets/bit_btn_widget.h"
#include "platform/qt/widgets/form_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

inline QMenuBar* MenuBarOf(const TForm& form) {
    return form.Internals().menuBar;
}

inline QWidget* ClientAreaOf(const TForm& form) {
    return form.ClientHandle();
}

// The drop-down of an entry on the menu bar; nullptr for an entry inside a drop-down.
inline QMenu* MenuOf(const TMenuItem& item) {
    return item.Internals().menu;
}

inline QAction* ActionOf(const TMenuItem& item) {
    return item.Internals().action;
}

// Where a button draws its glyph (empty without one) and its caption's text, in its own
// coordinates.
inline detail::BitBtnWidget::Layout ButtonLayoutOf(const TBitBtn& button) {
    return static_cast<const detail::BitBtnWidget*>(button.Handle())->ComputeLayout();
}

// The form whose window this is; nullptr for any other widget, a control on a form's window
// included.
inline TForm* FormOfWindow(QWidget* window) {
    auto* formWindow = dynamic_cast<detail::FormWindow*>(window);
    return formWindow != nullptr ? &formWindow->Form() : nullptr;
}

// How long the deferred start-up work waits for the main window's first frame before it runs
// anyway (see AfterFirstFrame).
using detail::SetFirstFrameFallback;

// The events the layer reports to assistive technology, for tests, which have no screen reader.
using detail::SetAccessibleEventListener;

} // namespace platform
