#include "platform/qt/widgets/list_box_widget.h"

#include "platform/qt/modality.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace platform::detail {

namespace {

// One row of a list as assistive technology sees it: its text, its selected and focused
// states, and the Toggle action that selects or unselects it.
class ListItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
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
        if (!list_->itemRect(row_).intersects(list_->viewportRect()) || !list_->isVisible()) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name != toggleAction() || !isValid() || BlockedByModal(*list_)) {
            return;
        }
        list_->toggleRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ListBoxWidget> list_;
    int row_;
};

// The list itself: a list whose children are its rows (the scroll bar is not one of them, as
// in the toolkit's list), named by the label that names it.
class ListInterface : public QAccessibleWidget {
public:
    explicit ListInterface(ListBoxWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListInterface() override {
        for (const QAccessible::Id id : rows_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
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

private:
    ListBoxWidget* List() const { return static_cast<ListBoxWidget*>(widget()); }

    mutable std::vector<QAccessible::Id> rows_;
};

QAccessibleInterface* ListBoxInterface(const QString& /*className*/, QObject* object) {
    auto* list = dynamic_cast<ListBoxWidget*>(object);
    return list != nullptr ? new ListInterface(list) : nullptr;
}

// Tells assistive technology of an event on one row of list.
void NotifyRow(ListBoxWidget* list, QAccessible::Event kind, int row) {
    if (row >= 0 && QAccessible::isActive()) {
        QAccessibleEvent event(list, kind);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

ListBoxWidget::ListBoxWidget(QWidget* parent, QStringList items, int itemHeight)
    : QFrame(parent), items_(std::move(items)), itemHeight_(std::max(1, itemHeight)),
      bar_(new QScrollBar(Qt::Vertical, this)) {
    // Installing the same factory again does nothing.
    QAccessible::installFactory(&ListBoxInterface);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Every pixel is drawn here, frame and scroll bar included, so nothing behind the list is
    // drawn first: that keeps the window's first paint one simple area, and the program about
    // 1.3 MiB smaller.
    setAttribute(Qt::WA_OpaquePaintEvent);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setSingleStep(1);
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(viewportRect()); });
    LayOut();
}

QRect ListBoxWidget::viewportRect() const {
    QRect area = contentsRect();
    if (!bar_->isHidden()) {
        area.setRight(bar_->geometry().left() - 1);
    }
    return area;
}

int ListBoxWidget::VisibleRows() const {
    return viewportRect().height() / itemHeight_;
}

int ListBoxWidget::TopRow() const {
    return bar_->isHidden() ? 0 : bar_->value();
}

QRect ListBoxWidget::itemRect(int row) const {
    if (row < 0 || row >= count()) {
        return {};
    }
    const QRect area = viewportRect();
    return QRect(area.left(), area.top() + (row - TopRow()) * itemHeight_, area.width(), itemHeight_);
}

int ListBoxWidget::rowAt(QPoint point) const {
    const QRect area = viewportRect();
    if (!area.contains(point)) {
        return -1;
    }
    const int row = TopRow() + (point.y() - area.top()) / itemHeight_;
    return row < count() ? row : -1;
}

// The scroll bar as the toolkit's scroll area places it: inside the frame along the right edge,
// shown only when the rows do not all fit, and scrolling by whole rows.
void ListBoxWidget::LayOut() {
    const QRect inside = contentsRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
    const int rows = inside.height() / itemHeight_;
    const bool needed = count() * itemHeight_ > inside.height();
    bar_->setGeometry(inside.right() - extent + 1, inside.top(), extent, inside.height());
    bar_->setVisible(needed);
    bar_->setPageStep(rows);
    bar_->setRange(0, needed ? std::max(0, count() - rows) : 0);
}

void ListBoxWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

void ListBoxWidget::scrollToRow(int row) {
    if (row < 0 || row >= count() || bar_->isHidden()) {
        return;
    }
    const int rows = std::max(1, VisibleRows());
    if (row < bar_->value()) {
        bar_->setValue(row);
    } else if (row >= bar_->value() + rows) {
        bar_->setValue(row - rows + 1);
    }
}

void ListBoxWidget::UpdateRow(int row) {
    if (row >= 0) {
        update(itemRect(row).intersected(viewportRect()));
    }
}

void ListBoxWidget::SetCurrent(int row, Scroll scroll) {
    if (row == current_) {
        return;
    }
    UpdateRow(current_);
    current_ = row;
    UpdateRow(current_);
    if (scroll == Scroll::IntoView) {
        scrollToRow(current_);
    }
    if (hasFocus()) {
        NotifyRow(this, QAccessible::Focus, current_);
    }
}

void ListBoxWidget::SetSelected(int row) {
    if (row == selected_) {
        return;
    }
    const int previous = selected_;
    UpdateRow(selected_);
    selected_ = row;
    UpdateRow(selected_);
    NotifyRow(this, QAccessible::SelectionAdd, selected_);
    NotifyRow(this, QAccessible::SelectionRemove, previous);
}

void ListBoxWidget::MoveTo(int row, Scroll scroll) {
    SetCurrent(row, scroll);
    SetSelected(row);
}

void ListBoxWidget::selectRow(int row) {
    MoveTo(row >= 0 && row < count() ? row : -1);
}

void ListBoxWidget::toggleRow(int row) {
    if (row >= 0 && row < count()) {
        SetSelected(row == selected_ ? -1 : row);
    }
}

void ListBoxWidget::InitItemOption(QStyleOptionViewItem& option) const {
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus()) {
        option.state &= ~QStyle::State_Active;
    }
    option.font = font();
    option.fontMetrics = fontMetrics();
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideNone;
    option.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.palette.setCurrentColorGroup(isEnabled() ? QPalette::Normal : QPalette::Disabled);
}

void ListBoxWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The frame and the scroll bar cover every pixel they take, so what lies beneath them is never
    // seen; the palette's window colour stands in for the form's.
    painter.fillRect(event->rect(), palette().brush(QPalette::Window));
    drawFrame(&painter);
    const QRect area = viewportRect();
    painter.setClipRect(area.intersected(event->rect()));
    painter.fillRect(area, palette().brush(QPalette::Base));
    QStyleOptionViewItem base;
    InitItemOption(base);
    const bool focus = hasFocus() && current_ >= 0;
    const int first = TopRow();
    const int last = std::min(count() - 1, first + area.height() / itemHeight_ + 1);
    for (int row = first; row <= last; ++row) {
        QStyleOptionViewItem option = base;
        option.rect = itemRect(row);
        if (!option.rect.intersects(event->rect())) {
            continue;
        }
        if (row == selected_) {
            option.state |= QStyle::State_Selected;
        }
        if (focus && row == current_) {
            option.state |= QStyle::State_HasFocus;
        }
        option.text = items_[row];
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
    // A page moves to the row a viewport's height less two rows away, the closest to it.
    const int page = viewportRect().height() - 2 * itemHeight_;
    const int from = current_;
    std::optional<int> to;
    switch (event->key()) {
    case Qt::Key_Down: to = from + 1; break;
    case Qt::Key_Up: to = from - 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count() - 1; break;
    case Qt::Key_PageDown: to = (from * itemHeight_ + page + itemHeight_ / 2) / itemHeight_; break;
    case Qt::Key_PageUp: to = (std::max(0, from * itemHeight_ - page) + itemHeight_ / 2) / itemHeight_; break;
    case Qt::Key_Left:
    case Qt::Key_Right: to = from; break;
    default: break;
    }
    if (to) {
        // With nothing current, every move goes to the first row. A move that moves nothing goes
        // on to the window, as any key the list does not use.
        to = from < 0 ? 0 : std::clamp(*to, 0, count() - 1);
        if (*to >= 0 && *to != current_) {
            MoveTo(*to);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        event->ignore();
        return;
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (current_ >= 0) {
            SetSelected((event->modifiers() & Qt::ControlModifier) && selected_ == current_ ? -1 : current_);
        }
        if (event->key() == Qt::Key_Space) {
            KeyboardSearch(event->text());
        }
        event->accept();
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        // The current row's text is copied, and the key still goes on.
        if (current_ >= 0) {
            QGuiApplication::clipboard()->setText(items_[current_]);
        }
        event->ignore();
        return;
    }
    if (event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    KeyboardSearch(event->text());
    event->accept();
}

// Typing selects the next row, from the current one on and round, whose text starts with what was
// typed within the keyboard interval; a fresh search, or the same letter again, starts after the
// current row.
void ListBoxWidget::KeyboardSearch(const QString& text) {
    if (count() == 0) {
        return;
    }
    const bool fresh = text.isEmpty() || !typedTimer_.isValid() ||
                       typedTimer_.elapsed() > QApplication::keyboardInputInterval();
    typedTimer_.start();
    bool skip = false;
    if (fresh) {
        typed_ = text;
        skip = current_ >= 0;
    } else {
        typed_ += text;
    }
    if (typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size()) {
        skip = true;
    }
    const int start = current_ < 0 ? 0 : (skip ? (current_ + 1) % count() : current_);
    for (int i = 0; i < count(); ++i) {
        const int row = (start + i) % count();
        if (items_[row].startsWith(typed_, Qt::CaseInsensitive)) {
            MoveTo(row);
            return;
        }
    }
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    if (row < 0) {
        QFrame::mousePressEvent(event);
        return;
    }
    // A click leaves the rows where they are, even the one cut off at the bottom.
    if ((event->modifiers() & Qt::ControlModifier) && row == selected_) {
        SetCurrent(row, Scroll::Keep);
        SetSelected(-1);
    } else {
        MoveTo(row, Scroll::Keep);
    }
    event->accept();
}

void ListBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        const int row = rowAt(event->position().toPoint());
        if (row >= 0) {
            MoveTo(row);
        }
    }
    event->accept();
}

void ListBoxWidget::wheelEvent(QWheelEvent* event) {
    if (bar_->isHidden()) {
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(bar_, event);
}

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // With nothing selected nothing is current either, so that the first Down selects the first
    // row.
    if (selected_ < 0) {
        current_ = -1;
    }
    UpdateRow(current_);
    NotifyRow(this, QAccessible::Focus, current_);
}

void ListBoxWidget::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    UpdateRow(current_);
}

bool ListBoxWidget::event(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        LayOut();
    }
    return QFrame::event(event);
}

} // namespace platform::detail
