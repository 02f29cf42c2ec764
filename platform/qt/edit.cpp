#include "platform/qt/edit.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/edit_accessible.h"
#include "platform/qt/modality.h"

#include <QLineEdit>

namespace platform {

namespace {

// A field's widget, made once assistive technology can find the field's own interface.
QLineEdit* NewField(QWidget* parent) {
    detail::InstallEditAccessibility();
    return new QLineEdit(parent);
}

} // namespace

TEdit::TEdit(TWinControl* parent, const TEditProps& props)
    : TWinControl(parent, NewField(parent->ClientHandle()), props.TabOrder) {
    auto* edit = static_cast<QLineEdit*>(Handle());
    detail::Place(edit, props);
    if (props.MaxLength > 0) {
        edit->setMaxLength(props.MaxLength);
    }
    edit->setText(QString::fromUtf8(props.Text));
    detail::RefuseTextChangesWhileBlocked(edit);
}

std::string TEdit::Text() const {
    return detail::ToUtf8(static_cast<QLineEdit*>(Handle())->text());
}

void TEdit::SetText(std::string_view text) {
    detail::SetProgramText(static_cast<QLineEdit*>(Handle()), detail::FromUtf8(text));
}

int TEdit::MaxLength() const {
    return static_cast<QLineEdit*>(Handle())->maxLength();
}

} // namespace platform
