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

// The text with each line that is one word too wide for width (a path) broken after the last of
// its slashes (or, in a Windows path, backslashes) at which the part before still fits; the label
// itself breaks lines only at blanks. A part fits where the label lays it out on one line, which
// counts the overhang of its last glyph beyond the advance too.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    const auto separates = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    const QRect room(0, 0, width, 1 << 20);
    const int oneLine = metrics.boundingRect(room, Qt::TextWordWrap, QStringLiteral("x")).height();
    const auto fits = [&](const QString& part) {
        const QRect laid = metrics.boundingRect(room, Qt::TextWordWrap, part);
        return laid.height() <= oneLine && laid.width() <= width;
    };
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.contains(QLatin1Char(' ')) && !fits(line)) {
            qsizetype cut = -1;
            for (qsizetype slash = 0; slash + 1 < line.size(); ++slash) {
                if (!separates(line.at(slash))) {
                    continue;
                }
                if (!fits(line.left(slash + 1))) {
                    break;
                }
                cut = slash + 1;
            }
            if (cut <= 0) {
                break;
            }
            lines.push_back(line.left(cut));
            line.remove(0, cut);
        }
        lines.push_back(line);
    }
    return lines.join(QLatin1Char('\n'));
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
    const QFontMetrics metrics(label->font());
    QString text = detail::FromUtf8(caption);
    if (label->wordWrap()) {
        text = BreakLongWords(text, metrics, label->width());
    }
    label->setText(text);
    detail::ReportCaptionChange(label);
    if (focusControl_ != nullptr) {
        focusControl_->Handle()->setAccessibleName(text);
    }
    if (text.isEmpty()) {
        return;
    }
    if (label->wordWrap()) {
        label->resize(label->width(), label->heightForWidth(label->width()));
    } else {
        label->resize(metrics.horizontalAdvance(text), metrics.height());
    }
}

} // namespace platform
