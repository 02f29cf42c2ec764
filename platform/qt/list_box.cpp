#include "platform/qt/list_box.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/widgets/list_box_widget.h"

namespace platform {

TListBox::TListBox(TWinControl* parent, const TListBoxProps& props)
    : TWinControl(parent, new detail::ListBoxWidget(parent->ClientHandle()), props.TabOrder) {
    auto* list = static_cast<QListWidget*>(Handle());
    detail::Place(list, props);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    const QStringList items = detail::JoinLines(props.Items).split(QLatin1Char('\n'));
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setSizeHint(QSize(0, props.ItemHeight));
    }
}

int TListBox::ItemIndex() const {
    const QModelIndexList selected = static_cast<QListWidget*>(Handle())->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TListBox::SetItemIndex(int index) {
    auto* list = static_cast<QListWidget*>(Handle());
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
    }
}

int TListBox::Count() const {
    return static_cast<QListWidget*>(Handle())->count();
}

std::string TListBox::Item(int index) const {
    const QListWidgetItem* item = static_cast<QListWidget*>(Handle())->item(index);
    return item != nullptr ? detail::ToUtf8(item->text()) : std::string();
}

} // namespace platform
