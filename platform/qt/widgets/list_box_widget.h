// The widget behind a list box: a list of fixed texts drawn by the layer itself.
//
// One frame with the texts painted in rows of one height and, where they do not all fit, a
// vertical scroll bar that scrolls by whole rows; no item objects, no model and no view. It looks
// and acts as the toolkit's item list set up for one selected row, and its keys act as Windows'
// list box where the two differ. The style draws the frame and every row; taking the focus, other
// than by a click, makes the first row current (not selected) where no row is current; a press
// selects the row under the pointer, a press on the selected row waits for the release
// (Ctrl+click unselects it there), and the second press of a double click selects nothing again;
// the row a click hit scrolls into view once the double-click time is over; a drag selects the row
// under the pointer, rows scrolled out of view included, and scrolls on while the pointer is held
// at an edge. Up, Down, Home, End, Page Up and Page Down (and Left and Right, as Up and Down) move
// the selection; where no row is selected, the first of them selects the current row and moves
// nothing, and clearing the selection leaves the current row where it was. Typing selects the
// next row that starts with the typed text, Space selects the current row and Ctrl+C copies its
// text; the wheel scrolls by three rows; other keys (Enter, Escape, Tab, Ctrl or Alt with a
// letter) go on to the window. Assistive technology reads it as a list of list items and as a
// table of one column, with their texts, their selected and focused states and a Toggle action
// that selects a row, and hears the same focus and selection events as from the toolkit's list.
//
// This file holds the list's state, its layout, its painting (one row at a time, PaintRow) and its
// mouse and key handlers, and sends the focus and selection events of its rows; the row each
// moving key goes to is worked out apart, without events (list_box_moves.h), and what assistive
// technology reads is in list_box_accessible.h.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QPainter;
class QScrollBar;
class QStyleOptionViewItem;

namespace platform::detail {

class ListBoxWidget : public QFrame {
public:
    ListBoxWidget(QWidget* parent, QStringList items, int itemHeight);

    int count() const { return static_cast<int>(items_.size()); }
    QString item(int row) const { return row >= 0 && row < count() ? items_[row] : QString(); }
    // The row that keyboard moves start from, or -1.
    int currentRow() const { return current_; }
    // The selected row, or -1.
    int selectedRow() const { return selected_; }
    // Makes row current and selected and scrolls it into view; -1 (or any row outside the list)
    // leaves nothing selected, and the current row and the scroll position where they are, so
    // that the next moving key selects the current row.
    void selectRow(int row);
    // Toggles row as assistive technology's Toggle does in the toolkit's list of one selected row:
    // an unselected row becomes the selected one; the selected row stays selected, since that list
    // lets Toggle unselect a row only where more than one is selected. The current row and the
    // scroll position stay.
    void toggleRow(int row);
    // Unselects whatever is selected; the current row and the scroll position stay.
    void clearSelection();
    // Scrolls by whole rows so that row is in view.
    void scrollToRow(int row);
    // The row's rectangle in the widget, where it is drawn at the present scroll position.
    QRect itemRect(int row) const;
    // The row whose place is at a point of the widget, or -1: beyond the viewport, a row scrolled
    // out of view.
    int rowAt(QPoint point) const;
    // The area inside the frame and beside the scroll bar, where the rows are drawn.
    QRect viewportRect() const;
    int itemHeight() const { return itemHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Scroll { IntoView, Keep };
    // Moves current and selection to row, as a key or a click does.
    void MoveTo(int row, Scroll scroll = Scroll::IntoView);
    void SetCurrent(int row, Scroll scroll = Scroll::IntoView);
    void SetSelected(int row);
    void SelectCurrentRow();
    void UpdateRow(int row);
    void LayOut();
    int VisibleRows() const;
    int TopRow() const;
    void KeyboardSearch(const QString& text);
    // What every row's style option shares, and one row drawn with it.
    void InitItemOption(QStyleOptionViewItem& option) const;
    void PaintRow(QPainter& painter, const QStyleOptionViewItem& base, int row) const;
    // Whether the list uses a key, doing what the key does.
    bool UseKey(const QKeyEvent& event);
    // A point of the widget in the coordinates of all the rows, and back.
    QPoint ToRows(QPoint point) const;
    QPoint FromRows(QPoint point) const;
    bool NearEdge(QPoint point) const;
    void AutoScroll();

    QStringList items_;
    int itemHeight_;
    int current_ = -1;
    // Whether the list has had the focus before (focusInEvent).
    bool hadFocus_ = false;
    int selected_ = -1;
    QScrollBar* bar_;
    QString typed_;
    QElapsedTimer typedTimer_;
    // The mouse: the row last pressed, whether the press left the choice to the release, whether
    // the button is held in a drag, the modifiers of the press, and the point last dragged to, in
    // the coordinates of all the rows.
    int pressedRow_ = -1;
    bool chooseOnRelease_ = false;
    bool dragging_ = false;
    Qt::KeyboardModifiers pressedModifiers_;
    QPoint dragPoint_;
    // Scrolling while a drag is held at an edge, a row further at each tick; and the pressed row
    // scrolled into view once the double-click time is over.
    QBasicTimer autoScroll_;
    int autoScrollRows_ = 0;
    QBasicTimer delayedScroll_;
};

} // namespace platform::detail
