#include "platform/qt/widgets/list_box_accessible.h"

#include "platform/qt/accessibility_toolkit.h"
#include "platform/qt/modality.h"
#include "platform/qt/widgets/list_box_widget.h"

#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace platform::detail {

namespace {

// One row of a list as assistive technology sees it: its text, its selected and focused
// states, the Toggle action that selects it, and its place in the list's table of one column.
class ListItemInterface : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleTableCellInterface {
public:
    ListItemInterface(ListBoxWidget* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return !list_.isNull() && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? list_->item(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = list_->itemRect(row_);
        return QRect(list_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = list_->selectedRow() == row_;
        state.focused = list_->hasFocus() && list_->currentRow() == row_;
        // A row counts as shown where it meets the list, frame included, as in the toolkit's list.
        state.invisible = !list_->itemRect(row_).intersects(list_->rect()) || !list_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
        default: return nullptr;
        }
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name != toggleAction() || !isValid() || BlockedByModal(*list_)) {
            return;
        }
        list_->toggleRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override { return isValid() && list_->selectedRow() == row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? 0 : -1; }
    int rowIndex() const override { return isValid() ? row_ : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<ListBoxWidget> list_;
    int row_;
};

// The cell a list's table gives for a place where it has none (a row or column outside it): no
// object of its own and not selected, with empty extents. The toolkit's bridge asks such a place
// for its extents and selection without looking whether there is a cell, so the table hands this
// one out instead of none. A client that asks for the cell itself learns that there is none, as
// the cell is not valid.
class MissingCellInterface : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit MissingCellInterface(QAccessibleInterface* table) : table_(table) {}

    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = true;
        state.invisible = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return table_; }

private:
    QAccessibleInterface* table_; // the list's interface, which outlives this cell and deletes it
};

// The list itself: a list whose children are its rows (the scroll bar is not one of them, as
// in the toolkit's list), named by the label that names it, and a table of one column, which
// tells assistive technology that the list manages its rows, and that says how many rows it holds,
// those off screen included. Like the toolkit's list it offers no action of its own.
class ListInterface : public QAccessibleWidget, public QAccessibleTableInterface, public ItemCountAttribute {
public:
    explicit ListInterface(ListBoxWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListInterface() override {
        for (const QAccessible::Id id : rows_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
        if (missingCell_ != 0) {
            QAccessible::deleteAccessibleInterface(missingCell_);
        }
    }
    ListInterface(const ListInterface&) = delete;
    ListInterface& operator=(const ListInterface&) = delete;

    int childCount() const override { return List()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= List()->count()) {
            return nullptr;
        }
        if (rows_.size() < static_cast<std::size_t>(List()->count())) {
            rows_.resize(static_cast<std::size_t>(List()->count()), 0);
        }
        QAccessible::Id& id = rows_[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new ListItemInterface(List(), index));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i] != 0 && QAccessible::accessibleInterface(rows_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int row = List()->rowAt(List()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return List()->hasFocus() && List()->currentRow() >= 0 ? child(List()->currentRow()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TableInterface: return static_cast<QAccessibleTableInterface*>(this);
        default: return ItemCountAttribute::CastTo(type);
        }
    }
    int ItemCount() const override { return List()->count(); }

    // The table: one column, a row for each row of the list, named by their numbers from 1 as the
    // toolkit's list names them; a column counts as selected where all its rows are. A place
    // outside the table has the missing cell and no description.
    QAccessibleInterface* cellAt(int row, int column) const override {
        QAccessibleInterface* cell = column == 0 ? child(row) : nullptr;
        return cell != nullptr ? cell : MissingCell();
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override { return column == 0 ? QStringLiteral("1") : QString(); }
    QString rowDescription(int row) const override {
        return row >= 0 && row < List()->count() ? QString::number(row + 1) : QString();
    }
    int columnCount() const override { return 1; }
    int rowCount() const override { return List()->count(); }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (List()->selectedRow() >= 0) {
            cells << child(List()->selectedRow());
        }
        return cells;
    }
    QList<int> selectedColumns() const override {
        return List()->count() == 1 && List()->selectedRow() == 0 ? QList<int>{0} : QList<int>{};
    }
    QList<int> selectedRows() const override {
        return List()->selectedRow() >= 0 ? QList<int>{List()->selectedRow()} : QList<int>{};
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return row >= 0 && List()->selectedRow() == row; }
    // Choosing through the table acts as the toolkit's list of one selected row: a row is
    // selected as by Toggle, the column only where it is the one row; the one selected row cannot
    // be unselected, but unselecting the column clears whatever is selected.
    // Nothing is chosen on a window that a modal window blocks.
    bool selectRow(int row) override {
        if (row < 0 || row >= List()->count() || BlockedByModal(*List())) {
            return false;
        }
        List()->toggleRow(row);
        return true;
    }
    bool selectColumn(int column) override {
        if (column != 0 || List()->count() != 1 || BlockedByModal(*List())) {
            return false;
        }
        List()->toggleRow(0);
        return true;
    }
    bool unselectRow(int row) override {
        return row >= 0 && row < List()->count() && selectedRowCount() != 1;
    }
    bool unselectColumn(int column) override {
        if (column != 0 || List()->count() == 0 || selectedColumnCount() == 1 || BlockedByModal(*List())) {
            return false;
        }
        List()->clearSelection();
        return true;
    }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ListBoxWidget* List() const { return static_cast<ListBoxWidget*>(widget()); }
    QAccessibleInterface* MissingCell() const {
        if (missingCell_ == 0) {
            auto* self = const_cast<ListInterface*>(this);
            missingCell_ = QAccessible::registerAccessibleInterface(new MissingCellInterface(self));
        }
        return QAccessible::accessibleInterface(missingCell_);
    }

    mutable std::vector<QAccessible::Id> rows_;
    mutable QAccessible::Id missingCell_ = 0;
};

QAccessibleInterface* ListBoxInterface(const QString& /*className*/, QObject* object) {
    auto* list = dynamic_cast<ListBoxWidget*>(object);
    return list != nullptr ? new ListInterface(list) : nullptr;
}

} // namespace

void InstallListBoxAccessibility() {
    QAccessible::installFactory(&ListBoxInterface);
}

} // namespace platform::detail
