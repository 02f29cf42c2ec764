#include "platform/qt/widgets/list_box_widget.h"

namespace platform::detail {

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    if (selectionModel()->selectedIndexes().isEmpty() && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

} // namespace platform::detail
