#include "platform/qt/widgets/list_box_widget.h"

#include "platform/qt/widgets/list_box_moves.h"

#include <QAccessible>
#include <QTimer>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::detail {

namespace {

// Tells assistive technology of an event on one row of list, as the toolkit's list tells it.
void NotifyRow(ListBoxWidget* list, QAccessible::Event kind, int row) {
    if (row >= 0 && QAccessible::isActive()) {
        QAccessibleEvent event(list, kind);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

// The toolkit's list makes the same choices: the margin in which a held drag scrolls, the time
// between two steps of that scrolling, and the wait before a pressed row scrolls into view.
constexpr int autoScrollMargin = 16;
constexpr int autoScrollInterval = 150;
constexpr int delayedScrollExtra = 100;

// Whether a release beside the rows, or outside the list, after a press that left the choice to
// the release, clears the selection. The toolkit's list changed here: Qt 6.4's clears it, Qt 6.8's
// leaves the selection as it is.
constexpr bool releaseBesideRowsClears = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

} // namespace

ListBoxWidget::ListBoxWidget(QWidget* parent, QStringList items, int itemHeight)
    : QFrame(parent), items_(std::move(items)), itemHeight_(std::max(1, itemHeight)),
      bar_(new QScrollBar(Qt::Vertical, this)) {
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
    const QPoint inRows = ToRows(point);
    if (point.x() < area.left() || point.x() > area.right() || inRows.y() < 0) {
        return -1;
    }
    const int row = inRows.y() / itemHeight_;
    return row < count() ? row : -1;
}

QPoint ListBoxWidget::ToRows(QPoint point) const {
    return point - viewportRect().topLeft() + QPoint(0, TopRow() * itemHeight_);
}

QPoint ListBoxWidget::FromRows(QPoint point) const {
    return point + viewportRect().topLeft() - QPoint(0, TopRow() * itemHeight_);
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
    // While a held drag scrolls, the rows move only with it.
    if (scroll == Scroll::IntoView && !autoScroll_.isActive()) {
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

// A key that selects the current row moves no focus, so assistive technology hears of the row
// again as focused, now selected: a screen reader says nothing of a selection alone.
void ListBoxWidget::SelectCurrentRow() {
    if (selected_ != current_) {
        SetSelected(current_);
        if (hasFocus()) {
            NotifyRow(this, QAccessible::Focus, current_);
        }
    }
}

void ListBoxWidget::selectRow(int row) {
    if (row >= 0 && row < count()) {
        MoveTo(row);
    } else {
        SetSelected(-1);
    }
}

void ListBoxWidget::toggleRow(int row) {
    if (row >= 0 && row < count()) {
        SetSelected(row);
    }
}

void ListBoxWidget::clearSelection() {
    SetSelected(-1);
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
    const int first = TopRow();
    const int last = std::min(count() - 1, first + area.height() / itemHeight_ + 1);
    for (int row = first; row <= last; ++row) {
        if (itemRect(row).intersects(event->rect())) {
            PaintRow(painter, base, row);
        }
    }
}

// A row as the style draws a row of the toolkit's item list: base holds what every row shares,
// and the row adds its place, its text, and whether it is selected and holds the focus.
void ListBoxWidget::PaintRow(QPainter& painter, const QStyleOptionViewItem& base, int row) const {
    QStyleOptionViewItem option = base;
    option.rect = itemRect(row);
    if (row == selected_) {
        option.state |= QStyle::State_Selected;
    }
    if (hasFocus() && row == current_) {
        option.state |= QStyle::State_HasFocus;
    }
    option.text = items_[row];
    style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
    event->setAccepted(UseKey(*event));
}

// A key that moves the current row is used only where it moves or selects it: a move that
// changes nothing goes on to the window, as every key the list does not use does (Enter, Escape,
// Tab, Delete, Ctrl or Alt with a letter). Space selects the current row (Ctrl+Space unselects
// it), Ctrl+C copies its text and still goes on, and typing chooses a row by its text.
bool ListBoxWidget::UseKey(const QKeyEvent& event) {
    if (const std::optional<int> to =
            KeyedRow(event.key(), current_, selected_, count(), PageRows(viewportRect().height(), itemHeight_))) {
        if (*to < 0 || (*to == current_ && *to == selected_)) {
            return false;
        }
        if (*to == current_) {
            SelectCurrentRow();
        } else {
            MoveTo(*to);
        }
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return false;
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (current_ >= 0) {
            if ((event.modifiers() & Qt::ControlModifier) && selected_ == current_) {
                SetSelected(-1);
            } else {
                SelectCurrentRow();
            }
        }
        if (event.key() == Qt::Key_Space) {
            KeyboardSearch(event.text());
        }
        return true;
    default:
        break;
    }
    if (event.matches(QKeySequence::Copy)) {
        if (current_ >= 0) {
            QGuiApplication::clipboard()->setText(items_[current_]);
        }
        return false;
    }
    if (event.text().isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    KeyboardSearch(event.text());
    return true;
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

// A press makes the row under the pointer current, leaving the rows where they are, and selects
// it; a press on the selected row, or beside the rows, leaves the choice to the release. The row
// scrolls into view only once the double-click time is over, so that both clicks hit it.
void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (!viewportRect().contains(point)) {
        QFrame::mousePressEvent(event);
        return;
    }
    delayedScroll_.stop();
    const int row = rowAt(point);
    pressedRow_ = row;
    pressedModifiers_ = event->modifiers();
    dragPoint_ = ToRows(point);
    chooseOnRelease_ = row < 0 || row == selected_;
    if (row >= 0) {
        SetCurrent(row, Scroll::Keep);
        if (!chooseOnRelease_) {
            SetSelected(row);
        }
        delayedScroll_.start(QApplication::doubleClickInterval() + delayedScrollExtra, this);
    }
    event->accept();
}

// The second press of a double click on the row pressed first does nothing more.
void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    if (row < 0 || row != pressedRow_) {
        mousePressEvent(event);
        return;
    }
    event->accept();
}

// A release chooses where the press left it: Ctrl+release on the selected row unselects it; any
// other release selects the row under the pointer. Beside the rows it selects nothing, or keeps
// the selection, as the toolkit's list does (releaseBesideRowsClears).
void ListBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    if (std::exchange(chooseOnRelease_, false)) {
        const int row = rowAt(event->position().toPoint());
        const bool unselect = (event->modifiers() & Qt::ControlModifier) && row >= 0 && row == selected_;
        if (row >= 0 || releaseBesideRowsClears) {
            SetSelected(unselect ? -1 : row);
        }
    }
    event->accept();
}

// A drag selects the row under the pointer, a row scrolled out of view too, and makes it current,
// which scrolls it into view. Held at an edge on the current row, it scrolls on by itself.
void ListBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    dragPoint_ = ToRows(point);
    const int row = rowAt(point);
    if ((event->buttons() & Qt::LeftButton) && row >= 0) {
        dragging_ = true;
        SetSelected(row);
        if (row != current_) {
            SetCurrent(row);
        } else if (NearEdge(point) && !autoScroll_.isActive()) {
            autoScrollRows_ = 0;
            autoScroll_.start(autoScrollInterval, this);
        }
    }
    event->accept();
}

bool ListBoxWidget::NearEdge(QPoint point) const {
    const QRect area = viewportRect();
    return point.y() - area.top() < autoScrollMargin || area.bottom() - point.y() < autoScrollMargin ||
           point.x() - area.left() < autoScrollMargin || area.right() - point.x() < autoScrollMargin;
}

// One step of the scrolling a held drag started, a row further than the last: towards the edge
// the point last dragged to is near, for as long as the rows move; while the button is still held,
// the row now under that point is chosen as by a drag. As in the toolkit's list, the scrolling
// runs out by itself after a release.
void ListBoxWidget::AutoScroll() {
    const QRect area = viewportRect();
    const QPoint point = FromRows(dragPoint_);
    const int before = bar_->value();
    ++autoScrollRows_;
    if (point.y() - area.top() < autoScrollMargin) {
        bar_->setValue(before - autoScrollRows_);
    } else if (area.bottom() - point.y() < autoScrollMargin) {
        bar_->setValue(before + autoScrollRows_);
    }
    if (bar_->value() == before) {
        autoScroll_.stop();
        autoScrollRows_ = 0;
        return;
    }
    if (dragging_) {
        QMouseEvent move(QEvent::MouseMove, point, mapToGlobal(point), Qt::NoButton, Qt::LeftButton, pressedModifiers_);
        mouseMoveEvent(&move);
    }
}

void ListBoxWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() == autoScroll_.timerId()) {
        AutoScroll();
    } else if (event->timerId() == delayedScroll_.timerId()) {
        delayedScroll_.stop();
        if (pressedRow_ >= 0 && pressedRow_ == current_) {
            scrollToRow(pressedRow_);
        }
    } else {
        QFrame::timerEvent(event);
    }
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
    // Taking the focus other than by a click makes the first row current where none is; the rows
    // stay where they are.
    if (current_ < 0 && count() > 0 && event->reason() != Qt::MouseFocusReason) {
        current_ = 0;
    }
    UpdateRow(current_);
    // The focus given back as the window becomes active again (after a modal window closed) comes
    // before the toolkit tells assistive technology that the window is active, and a screen
    // reader that takes the window's activation after it (Orca 48) speaks only the window: the
    // row's focus is told after the activation instead. The first focus of all is told at once.
    if (event->reason() == Qt::ActiveWindowFocusReason && hadFocus_) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) {
                NotifyRow(this, QAccessible::Focus, current_);
            }
        });
    } else {
        NotifyRow(this, QAccessible::Focus, current_);
    }
    hadFocus_ = true;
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
