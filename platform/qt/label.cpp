#include "platform/qt/label.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_p.h"

#include <QFontMetrics>
#include <QLabel>

namespace platform {

namespace {

QLabel* MakeLabel(TWinControl* parent, const TLabelProps& props) {
    auto* label = new QLabel(parent->ClientHandle());
    if (props.Announces) {
        detail::MarkAnnouncing(label);
    }
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(props.WordWrap);
    if (!props.ParentFont) {
        label->setFont(detail::ToQFont(props.Font));
        detail::ApplyFontColor(label, props.Font.Color);
    }
    return label;
}

} // namespace

TLabel::TLabel(TWinControl* parent, const TLabelProps& props)
    : TControl(parent->Form(), MakeLabel(parent, props)), focusControlRef_(props.FocusControl) {
    detail::Place(Handle(), props);
    SetCaption(props.Caption);
    if (focusControlRef_ != nullptr) {
        Form().Internals().namingLabels.push_back(this);
    }
}

void TLabel::NameFocusControl() {
    // The controls a description names are all built by the first showing, whatever their order.
    focusControl_ = &focusControlRef_(Form());
    focusControl_->Handle()->setAccessibleName(static_cast<QLabel*>(Handle())->text());
}

void TLabel::Announce() {
    detail::Announce(static_cast<QLabel*>(Handle()));
}

std::string TLabel::Caption() const {
    return detail::ToUtf8(static_cast<QLabel*>(Handle())->text());
}

void TLabel::SetCaption(std::string_view caption) {
    auto* label = static_cast<QLabel*>(Handle());
    const QString text = detail::FromUtf8(caption);
    label->setText(text);
    if (focusControl_ != nullptr) {
        focusControl_->Handle()->setAccessibleName(text);
    }
    if (text.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
        label->resize(label->width(), label->heightForWidth(label->width()));
    } else {
        label->resize(metrics.horizontalAdvance(text), metrics.height());
    }
}

} // namespace platform
