/*
 * Offers each key press to TakeMemoKey first; QPlainTextEdit handles only those it declines.
 */
#include "platform/qt/widgets/memo_widget.h"

#include "platform/qt/keyboard.h"

namespace platform::detail {

void MemoWidget::keyPressEvent(QKeyEvent* event) {
    if (!TakeMemoKey(*this, event)) {
        QPlainTextEdit::keyPressEvent(event);
    }
}

} // namespace platform::detail
