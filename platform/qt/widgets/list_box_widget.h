// The widget behind a list box: a list of fixed texts drawn by the layer itself.
//
// One frame with the texts painted in rows of one height and, where they do not all fit, a
// vertical scroll bar that scrolls by whole rows; no item objects, no model and no view. It looks
// and acts as the toolkit's item list set up for one selected row: the style draws the frame and
// every row; a click or a drag selects the row under the pointer (Ctrl+click on the selected row
// unselects it) and leaves the rows where they are; Up, Down, Home, End, Page Up and Page Down
// move the selection, typing selects the next row that starts with the typed text, Space selects
// the current row and Ctrl+C copies its text; the wheel scrolls by three rows; other keys (Enter,
// Escape, Tab, Ctrl or Alt with a letter) go on to the window.
// Nothing is current or selected at start, nor after it takes the focus, so that the first Down
// selects the first row. Assistive technology reads it as a list of list items with their texts,
// their selected and focused states and a Toggle action, and hears the same focus and selection
// events as from the toolkit's list.
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QString>
#include <QStringList>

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
    // leaves nothing current or selected.
    void selectRow(int row);
    // Selects row, or unselects it where it is the selected one, as assistive technology's Toggle
    // does; the current row and the scroll position stay.
    void toggleRow(int row);
    // Scrolls by whole rows so that row is in view.
    void scrollToRow(int row);
    // The row's rectangle in the widget, where it is drawn at the present scroll position.
    QRect itemRect(int row) const;
    // The row at a point of the widget, or -1.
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
    void UpdateRow(int row);
    void LayOut();
    int VisibleRows() const;
    int TopRow() const;
    void KeyboardSearch(const QString& text);
    void InitItemOption(QStyleOptionViewItem& option) const;

    QStringList items_;
    int itemHeight_;
    int current_ = -1;
    int selected_ = -1;
    QScrollBar* bar_;
    QString typed_;
    QElapsedTimer typedTimer_;
};

} // namespace platform::detail
