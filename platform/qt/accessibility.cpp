// What assistive technology reads of the forms beyond Qt's own accessible widgets: the role of a
// form's window, and names for the memos that no label names.
#include "platform/qt/accessibility.h"

#include "platform/qt/widgets/form_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>

namespace platform::detail {

namespace {

// The accessible interface of a form's window; nullptr for any other object, which leaves it to
// the factories installed before this one (Qt's own for its widgets).
QAccessibleInterface* FormWindowInterface(const QString& /*className*/, QObject* object) {
    auto* window = dynamic_cast<FormWindow*>(object);
    if (window == nullptr) {
        return nullptr;
    }
    const bool dialog = window->Form().BorderStyle() == TFormBorderStyle::bsDialog;
    return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void InstallAccessibleRoles() {
    // The factory installed last is asked first; installing the same one again does nothing.
    QAccessible::installFactory(&FormWindowInterface);
}

void NameUnlabelledMemos(const TForm& form) {
    const QString caption = form.Window()->windowTitle();
    for (QPlainTextEdit* memo : form.Window()->findChildren<QPlainTextEdit*>()) {
        if (memo->accessibleName().isEmpty()) {
            memo->setAccessibleName(caption);
        }
    }
}

} // namespace platform::detail
