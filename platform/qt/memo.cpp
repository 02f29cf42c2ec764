/*
 * Sets up a plain-text editor from its description in the constructor, and afterwards only reads
 * it back, whole or split into lines. The text lives in the widget alone, so both readers give
 * what it holds at the time of the call.
 */
#include "platform/qt/memo.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/modality.h"
#include "platform/qt/widgets/memo_widget.h"

namespace platform {

TMemo::TMemo(TWinControl* parent, const TMemoProps& props)
    : TWinControl(parent, new detail::MemoWidget(parent->ClientHandle(), props.WantReturns), props.TabOrder) {
    auto* memo = static_cast<QPlainTextEdit*>(Handle());
    detail::Place(memo, props);
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(props.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setTabChangesFocus(true);
    memo->setReadOnly(props.ReadOnly);
    QPalette palette = memo->palette();
    const QColor base = detail::ToQColor(props.Color);
    // The toolkit paints from the group that matches the widget's state, so all three get the
    // colour; set in one alone, it could change when the window goes inactive or the memo is
    // disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, base);
    }
    // A memo is disabled to keep the focus and input out of it, not to hide its text: it keeps
    // its text colour, which grey on a bright memo colour would not leave readable.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    memo->setPalette(palette);
    // Read-only stops the user's typing, not this call, so the order of the two does not matter.
    memo->setPlainText(detail::StoredLines(props.Lines));
    memo->setEnabled(props.Enabled);
    memo->setAccessibleName(detail::FromUtf8(props.AccessibleName));
    detail::RefuseTextChangesWhileBlocked(memo);
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    // Splits at the text's own line breaks, not where word wrap folds it: "a\nb\n" gives "a", "b"
    // and "", and an empty memo gives one empty line.
    const QStringList parts = static_cast<QPlainTextEdit*>(Handle())->toPlainText().split(QLatin1Char('\n'));
    lines.reserve(static_cast<std::size_t>(parts.size()));
    for (const QString& line : parts) {
        lines.push_back(detail::ToUtf8(line));
    }
    return lines;
}

std::string TMemo::Text() const {
    return detail::ToUtf8(static_cast<QPlainTextEdit*>(Handle())->toPlainText());
}

} // namespace platform
