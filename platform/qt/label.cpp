#include "platform/qt/label.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_p.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextBoundaryFinder>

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

// The text with each word (a run without blanks) that is too wide for a line of width, such as a
// path, broken into lines that each fit: after the last of its slashes (or, in a Windows path,
// backslashes) at which the part before still fits, and where no such slash is, after the last
// character that still fits. The label itself breaks lines only at blanks, and would let such a
// word run out at the right. A part fits where the label lays it out on one line, which counts
// the overhang of its last glyph beyond the advance too.
// A label of no width (one sized by its text alone) has no lines to fit: its text stays whole.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    if (width <= 0) {
        return text;
    }
    const auto separates = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    const QRect room(0, 0, width, 1 << 20);
    const int oneLine = metrics.boundingRect(room, Qt::TextWordWrap, QStringLiteral("x")).height();
    const auto fits = [&](QStringView part) {
        const QRect laid = metrics.boundingRect(room, Qt::TextWordWrap, part.toString());
        return laid.height() <= oneLine && laid.width() <= width;
    };
    // The length of word's longest start that fits, ending after a slash where one allows, else
    // at a character's end; at least the first character, so that every line takes some.
    const auto fittingStart = [&](QStringView word) {
        qsizetype afterSlash = 0;
        for (qsizetype i = 0; i + 1 < word.size(); ++i) {
            if (separates(word.at(i))) {
                if (!fits(word.left(i + 1))) {
                    break;
                }
                afterSlash = i + 1;
            }
        }
        if (afterSlash > 0) {
            return afterSlash;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype last = characters.toNextBoundary();
        for (qsizetype next = characters.toNextBoundary(); next > 0 && fits(word.left(next));
             next = characters.toNextBoundary()) {
            last = next;
        }
        return last;
    };
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\n')) {
            continue;
        }
        QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        while (!word.isEmpty() && !fits(word)) {
            const qsizetype cut = fittingStart(word);
            broken += word.left(cut);
            broken += QLatin1Char('\n');
            word = word.mid(cut);
        }
        broken += word;
        if (i < text.size()) {
            broken += text.at(i);
        }
        wordStart = i + 1;
    }
    return broken;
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
