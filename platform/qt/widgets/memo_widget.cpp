/*
 * Lets an installed rule take keys before the text edit sees them.
 */
#include "platform/qt/widgets/memo_widget.h"

namespace platform::detail {

void MemoWidget::keyPressEvent(QKeyEvent* event) {
    if (keyRule_ == nullptr || !keyRule_(*this, event)) {
        QPlainTextEdit::keyPressEvent(event);
    }
}

} // namespace platform::detail
