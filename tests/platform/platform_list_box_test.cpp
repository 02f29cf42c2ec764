// The layer's own list against the toolkit's list set up the same way (one selected row, rows of one
// height, the same size and style): the same key presses, clicks, drags and wheel turns leave the
// same current row, the same selection, the same scroll position, and pass the same keys on to the
// window. And what assistive technology reads of both: a list of list items with texts, states and
// a Toggle action, and a table of one column.
#include "platform/qt/accessibility_toolkit.h"
#include "platform/qt/style.h"
#include "platform/qt/widgets/list_box_accessible.h"
#include "platform/qt/widgets/list_box_moves.h"
#include "platform/qt/widgets/list_box_widget.h"
#include "tests/support/try_verify.h"
#include "tests/support/ui_fixture.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

using platform::detail::ListBoxWidget;

namespace {

const QStringList months{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                         "Oktober", "November", "Dezember"};
constexpr int itemHeight = 16;
const QSize listSize(121, 97);

// The toolkit's list, set up as the layer's: one selected row, rows of one height, no horizontal
// scroll bar, texts never shortened.
class ReferenceList : public QListWidget {
public:
    explicit ReferenceList(QWidget* parent) : QListWidget(parent) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUniformItemSizes(true);
        setTextElideMode(Qt::ElideNone);
        for (const QString& text : months) {
            (new QListWidgetItem(text, this))->setSizeHint(QSize(0, itemHeight));
        }
    }
};

// One list of either kind, seen through what both offer.
struct Subject {
    QWidget* widget;     // takes the focus and the keys
    QWidget* rowsArea;   // where the rows are drawn and clicked
    QPoint rowsOrigin;   // the first visible row's top-left corner in rowsArea
    std::function<int()> current;
    std::function<int()> selected;
    std::function<int()> topRow;
    std::function<void(int)> setItemIndex;  // as TListBox::SetItemIndex does
};

Subject Ours(ListBoxWidget* list) {
    return {list, list, list->viewportRect().topLeft(), [list] { return list->currentRow(); },
            [list] { return list->selectedRow(); },
            [list] { return (list->viewportRect().top() - list->itemRect(0).top()) / itemHeight; },
            [list](int row) { list->selectRow(row); }};
}

Subject Theirs(ReferenceList* list) {
    return {list, list->viewport(), QPoint(0, 0), [list] { return list->currentRow(); },
            [list] {
                const QModelIndexList rows = list->selectionModel()->selectedIndexes();
                return rows.isEmpty() ? -1 : rows.front().row();
            },
            [list] { return list->verticalScrollBar()->value(); },
            [list](int row) {
                if (row < 0 || row >= list->count()) {
                    list->setCurrentRow(-1);
                    list->clearSelection();
                } else {
                    list->setCurrentRow(row);
                }
            }};
}

// Plays the steps of a sequence on one list and describes its state after each:
// "current/selected/top row" and, for a key, whether the list kept it ("kept") or passed it on.
// Steps: "focus" (by Tab), "away" (the focus elsewhere), "pause" (longer than the typing
// interval), "wait" (longer than the double-click time and any scrolling a drag starts), a key
// such as "Down", "Ctrl+Space" or "Ctrl+C", "type:x", "click:N" / "ctrlclick:N" (the N-th visible
// row), "quickctrlclick:N" (a Ctrl+click within the double-click time of the click before),
// "drag:N-M", "press:N" / "move:N" / "release:N" (the left button, N may lie outside the rows
// shown), "movepx:Y" (the held button moved to Y pixels below the first row shown), "wheel:N" (notches, down positive), "set:N" (TListBox::SetItemIndex), "toggle:N" (the
// accessible Toggle action of row N).
QStringList Play(const Subject& list, QWidget* elsewhere, const QStringList& steps) {
    QStringList states;
    auto rowPoint = [&](int slot) { return list.rowsOrigin + QPoint(20, slot * itemHeight + itemHeight / 2); };
    for (const QString& step : steps) {
        QString kept;
        if (step == "focus" || step == "away") {
            (step == "focus" ? list.widget : elsewhere)->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        } else if (step == "pause") {
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        } else if (step == "wait") {
            QTest::qWait(QApplication::doubleClickInterval() + 1500);
        } else if (step.startsWith("type:")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, step.mid(5));
            QApplication::sendEvent(list.widget, &press);
            kept = press.isAccepted() ? " kept" : " passed";
        } else if (step.startsWith("click:") || step.startsWith("ctrlclick:")) {
            const Qt::KeyboardModifiers modifiers = step.startsWith("ctrl") ? Qt::ControlModifier : Qt::NoModifier;
            QTest::mouseClick(list.rowsArea, Qt::LeftButton, modifiers, rowPoint(step.section(':', 1).toInt()));
        } else if (step.startsWith("quickctrlclick:")) {
            // The second press of a double click reaches a widget as a double-click event.
            const QPoint at = rowPoint(step.section(':', 1).toInt());
            QTest::mouseDClick(list.rowsArea, Qt::LeftButton, Qt::ControlModifier, at);
            QTest::mouseRelease(list.rowsArea, Qt::LeftButton, Qt::ControlModifier, at);
        } else if (step.startsWith("press:")) {
            QTest::mousePress(list.rowsArea, Qt::LeftButton, {}, rowPoint(step.mid(6).toInt()));
        } else if (step.startsWith("move:") || step.startsWith("movepx:")) {
            const QPoint at = step.startsWith("move:") ? rowPoint(step.mid(5).toInt())
                                                       : list.rowsOrigin + QPoint(20, step.mid(7).toInt());
            QMouseEvent move(QEvent::MouseMove, at, list.rowsArea->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(list.rowsArea, &move);
        } else if (step.startsWith("release:")) {
            QTest::mouseRelease(list.rowsArea, Qt::LeftButton, {}, rowPoint(step.mid(8).toInt()));
        } else if (step.startsWith("toggle:")) {
            QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list.widget)->child(step.mid(7).toInt());
            row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else if (step.startsWith("table")) {
            // The table of assistive technology: "tableselect:N", "tableunselect:N",
            // "tableselectcolumn", "tableunselectcolumn", each with the answer it gives.
            QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list.widget)->tableInterface();
            const int row = step.section(':', 1).toInt();
            if (table == nullptr) {
                kept = " no table";
            } else {
                const bool done = step.startsWith("tableselect:")     ? table->selectRow(row)
                                  : step.startsWith("tableunselect:") ? table->unselectRow(row)
                                  : step == "tableselectcolumn"       ? table->selectColumn(0)
                                                                      : table->unselectColumn(0);
                kept = done ? " done" : " refused";
            }
        } else if (step.startsWith("drag:")) {
            const QStringList ends = step.mid(5).split('-');
            QTest::mousePress(list.rowsArea, Qt::LeftButton, {}, rowPoint(ends[0].toInt()));
            QMouseEvent move(QEvent::MouseMove, rowPoint(ends[1].toInt()), list.rowsArea->mapToGlobal(rowPoint(ends[1].toInt())),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list.rowsArea, &move);
            QTest::mouseRelease(list.rowsArea, Qt::LeftButton, {}, rowPoint(ends[1].toInt()));
        } else if (step.startsWith("wheel:")) {
            const int notches = step.mid(6).toInt();
            const QPoint at = rowPoint(1);
            QWheelEvent wheel(at, list.rowsArea->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list.rowsArea, &wheel);
        } else if (step.startsWith("set:")) {
            list.setItemIndex(step.mid(4).toInt());
        } else {
            const QKeySequence sequence(step);
            const QKeyCombination key = sequence[0];
            const QString text = key.key() == Qt::Key_Space ? QStringLiteral(" ")
                                 : key.keyboardModifiers() & Qt::ControlModifier && key.key() >= Qt::Key_A &&
                                         key.key() <= Qt::Key_Z
                                     ? QString(QChar(key.key() - Qt::Key_A + 1))
                                     : QString();
            QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
            QApplication::sendEvent(list.widget, &press);
            kept = press.isAccepted() ? " kept" : " passed";
        }
        states << QStringLiteral("%1: %2/%3/%4%5")
                      .arg(step)
                      .arg(list.current())
                      .arg(list.selected())
                      .arg(list.topRow())
                      .arg(kept);
    }
    return states;
}

// What assistive technology reads of a list: its role and states, the table of one column it
// offers, and each row's role, name, states, action and place in that table. The focused state of
// a row is left out: the toolkit's list calls its current row focused even while the focus is
// elsewhere, the layer's only while the list has the focus.
QStringList DescribeForAssistiveTechnology(QWidget* widget) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget);
    const auto flags = [](const QAccessible::State& state) {
        return QStringLiteral("%1%2%3%4%5")
            .arg(state.selectable ? " selectable" : "", state.selected ? " selected" : "",
                 state.focusable ? " focusable" : "", state.invisible ? " invisible" : "",
                 state.disabled ? " disabled" : "");
    };
    QStringList lines{QStringLiteral("list: role %1, %2 children,%3%4")
                          .arg(list->role())
                          .arg(list->childCount())
                          .arg(flags(list->state()), list->state().focused ? " focused" : "")};
    QAccessibleTableInterface* table = list->tableInterface();
    if (table == nullptr) {
        return lines << QStringLiteral("no table");
    }
    const auto numbers = [](const QList<int>& values) {
        QStringList texts;
        for (const int value : values) {
            texts << QString::number(value);
        }
        return texts.join(',');
    };
    lines << QStringLiteral("table: %1 x %2, selected rows [%3] columns [%4] cells %5 (%6/%7), column '%8', caption %9, "
                            "summary %10")
                 .arg(table->rowCount())
                 .arg(table->columnCount())
                 .arg(numbers(table->selectedRows()), numbers(table->selectedColumns()))
                 .arg(table->selectedCellCount())
                 .arg(table->selectedRowCount())
                 .arg(table->selectedColumnCount())
                 .arg(table->columnDescription(0))
                 .arg(table->caption() != nullptr)
                 .arg(table->summary() != nullptr);
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        QAccessibleTableCellInterface* cell = row->tableCellInterface();
        QString line = QStringLiteral("%1: role %2 '%3'%4, actions [%5], row '%6'%7, table cell ")
                           .arg(i)
                           .arg(row->role())
                           .arg(row->text(QAccessible::Name), flags(row->state()),
                                row->actionInterface() != nullptr ? row->actionInterface()->actionNames().join(',')
                                                                  : QString(),
                                table->rowDescription(i), table->isRowSelected(i) ? " selected" : "");
        line += table->cellAt(i, 0) == row && list->indexOfChild(row) == i ? "in place" : "out of place";
        if (cell != nullptr) {
            line += QStringLiteral(" %1,%2 %3x%4%5, headers %6/%7, of %8")
                        .arg(cell->rowIndex())
                        .arg(cell->columnIndex())
                        .arg(cell->rowExtent())
                        .arg(cell->columnExtent())
                        .arg(cell->isSelected() ? " selected" : "")
                        .arg(cell->rowHeaderCells().size())
                        .arg(cell->columnHeaderCells().size())
                        .arg(cell->table() == list ? "the list" : "another");
        }
        lines << line;
    }
    return lines;
}

} // namespace

class ListBoxTest : public QObject {
    Q_OBJECT

public:
    // The toolkit's list is drawn in referenceStyle where one is given, else in the application's.
    explicit ListBoxTest(QStyle* referenceStyle = nullptr) : referenceStyle_(referenceStyle) {}

private slots:
    void initTestCase() {
        platform::detail::InstallListBoxAccessibility();
        window_.resize(400, 200);
        elsewhere_ = new QWidget(&window_);
        elsewhere_->setFocusPolicy(Qt::StrongFocus);
        elsewhere_->setGeometry(270, 10, 50, 20);
        window_.show();
        testing_support::Activate(&window_);
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    // Every test starts from two new lists, since what a list did before can change what it does
    // next (the toolkit's list, for one, makes no row current on taking the focus once typing has
    // chosen a row).
    void init() {
        elsewhere_->setFocus();
        ours_ = new ListBoxWidget(&window_, months, itemHeight);
        ours_->setGeometry(QRect(QPoint(10, 10), listSize));
        theirs_ = new ReferenceList(&window_);
        if (referenceStyle_ != nullptr) {
            theirs_->setStyle(referenceStyle_);
        }
        theirs_->setGeometry(QRect(QPoint(140, 10), listSize));
        ours_->show();
        theirs_->show();
        QApplication::processEvents();
    }

    void cleanup() {
        delete ours_;
        delete theirs_;
        ours_ = nullptr;
        theirs_ = nullptr;
    }

    void actsAsTheToolkitsList_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("down and up, and past the first row") << QStringList{"click:2", "Down", "Up", "Up", "Up", "Up"};
        QTest::newRow("to the end and past it") << QStringList{"click:0", "End", "Down", "PgUp", "PgUp", "PgUp", "Home", "Up"};
        QTest::newRow("page by page") << QStringList{"click:0", "PgDown", "PgDown", "PgDown", "PgUp"};
        QTest::newRow("Enter, Escape, Tab and Delete go on") << QStringList{"focus", "Space", "Return", "Enter", "Escape", "Delete", "Backspace"};
        QTest::newRow("typing selects") << QStringList{"pause", "focus", "type:m", "type:a", "pause", "type:j", "pause", "type:o"};
        QTest::newRow("the same letter again") << QStringList{"pause", "focus", "type:j", "type:j", "type:j"};
        QTest::newRow("no row starts with it") << QStringList{"pause", "focus", "Space", "Down", "type:x", "type:q"};
        QTest::newRow("Ctrl or Alt with a letter goes on, unless it copies a row") << QStringList{"focus", "Ctrl+X", "Ctrl+C", "Space", "Down", "Ctrl+C", "Alt+M"};
        QTest::newRow("Space and Ctrl+Space") << QStringList{"pause", "focus", "Space", "Down", "Ctrl+Space", "Space", "Ctrl+Space"};
        QTest::newRow("a click selects, Ctrl+click unselects") << QStringList{"click:2", "click:4", "ctrlclick:4", "ctrlclick:3"};
        QTest::newRow("unselected, the focus again keeps the current row")
            << QStringList{"click:2", "ctrlclick:2", "away", "focus"};
        QTest::newRow("the selection stays through the focus") << QStringList{"click:3", "away", "focus", "Down"};
        QTest::newRow("a click on the row cut off at the bottom") << QStringList{"click:1", "click:5", "click:5"};
        QTest::newRow("a drag selects where it ends") << QStringList{"drag:1-4", "Down"};
        QTest::newRow("the wheel scrolls three rows") << QStringList{"wheel:1", "wheel:1", "click:0", "wheel:-1", "Down"};
        QTest::newRow("set from the program") << QStringList{"set:9", "focus", "Up", "set:3"};
        QTest::newRow("Tab in, Space selects the first row") << QStringList{"focus", "Space", "Down"};
        QTest::newRow("a click gives the focus and makes its row current")
            << QStringList{"away", "click:3", "away", "focus", "Down"};
        QTest::newRow("Toggle keeps the one selected row") << QStringList{"click:2", "toggle:2", "toggle:4", "toggle:4"};
        QTest::newRow("Toggle selects and moves no current row") << QStringList{"toggle:3", "focus", "Down", "toggle:0"};
        QTest::newRow("Ctrl+click within the double-click time")
            << QStringList{"click:2", "quickctrlclick:2", "ctrlclick:2", "quickctrlclick:2", "click:4", "quickctrlclick:3"};
        QTest::newRow("Ctrl+press on the selected row, released on another")
            << QStringList{"click:2", "press:2", "move:4", "release:4", "click:1", "ctrlclick:1"};
        QTest::newRow("a drag below the last row shown scrolls on")
            << QStringList{"press:1", "move:7", "move:7", "wait", "move:7", "release:7", "wait"};
        QTest::newRow("a drag to the row cut off at the bottom, twice")
            << QStringList{"press:1", "move:5", "move:5", "wait", "release:5", "wait"};
        QTest::newRow("a drag held on the current row at the bottom edge scrolls by itself")
            << QStringList{"press:1", "movepx:79", "movepx:79", "wait", "release:4", "Up"};
        QTest::newRow("the scrolling a drag started runs out after the release")
            << QStringList{"press:1", "movepx:79", "movepx:79", "release:4", "wait", "Up"};
        QTest::newRow("a drag held far below the rows")
            << QStringList{"press:1", "move:20", "wait", "release:20", "Down"};
        QTest::newRow("a press on the selected row, released far below the rows")
            << QStringList{"click:2", "press:2", "move:20", "release:20"};
        QTest::newRow("a drag above the first row shown scrolls back")
            << QStringList{"set:11", "press:2", "move:0", "move:0", "move:-1", "wait", "move:-1", "release:-1", "wait"};
        QTest::newRow("a click on the row cut off at the bottom, and the double-click time")
            << QStringList{"click:5", "wait", "click:5", "wait"};
    }
    void actsAsTheToolkitsList() {
        QFETCH(QStringList, steps);
        const QStringList ours = Play(Ours(ours_), elsewhere_, steps);
        elsewhere_->setFocus();
        const QStringList theirs = Play(Theirs(theirs_), elsewhere_, steps);
        QCOMPARE(ours, theirs);
    }

    // Where the toolkit's list and Windows' list box differ, the keys do what the list box does,
    // as measured on it with list_box_keys/list_box_keys.c (list_box_keys/measure.py plays the
    // same steps on it and prints this table again): the same current row (the list box's caret),
    // selection and top row after each step. Where nothing is selected, the first moving key or
    // Space selects the current row: the first row after Tab, the row chosen before the program
    // cleared the selection. Left and Right move as Up and Down.
    void keysAsTheWindowsListBox_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        // Measured under wine-8.0 (Debian 8.0~repack-4) by tests/platform/list_box_keys/measure.py.
        QTest::newRow("Tab in, Down")
            << QStringList{"focus", "Down", "Down"}
            << QStringList{"focus: 0/-1/0", "Down: 0/0/0", "Down: 1/1/0"};
        QTest::newRow("Tab in, Up")
            << QStringList{"focus", "Up", "Up"}
            << QStringList{"focus: 0/-1/0", "Up: 0/0/0", "Up: 0/0/0"};
        QTest::newRow("Tab in, Home")
            << QStringList{"focus", "Home", "Down"}
            << QStringList{"focus: 0/-1/0", "Home: 0/0/0", "Down: 1/1/0"};
        QTest::newRow("Tab in, End")
            << QStringList{"focus", "End", "End", "Home"}
            << QStringList{"focus: 0/-1/0", "End: 0/0/0", "End: 11/11/7", "Home: 0/0/0"};
        QTest::newRow("Tab in, Page Down")
            << QStringList{"focus", "PgDown", "PgDown", "PgDown", "PgDown"}
            << QStringList{"focus: 0/-1/0", "PgDown: 0/0/0", "PgDown: 4/4/0", "PgDown: 8/8/4", "PgDown: 11/11/7"};
        QTest::newRow("Tab in, Page Up")
            << QStringList{"focus", "PgUp", "Down"}
            << QStringList{"focus: 0/-1/0", "PgUp: 0/0/0", "Down: 1/1/0"};
        QTest::newRow("Tab in, Space")
            << QStringList{"focus", "Space", "Space", "Down"}
            << QStringList{"focus: 0/-1/0", "Space: 0/0/0", "Space: 0/0/0", "Down: 1/1/0"};
        QTest::newRow("Tab in, Left and Right")
            << QStringList{"focus", "Left", "Right", "Down"}
            << QStringList{"focus: 0/-1/0", "Left: 0/0/0", "Right: 1/1/0", "Down: 2/2/0"};
        QTest::newRow("Tab in, Down, pages down and up")
            << QStringList{"focus", "Down", "PgDown", "PgDown", "PgDown", "PgUp", "PgUp", "PgUp"}
            << QStringList{"focus: 0/-1/0", "Down: 0/0/0", "PgDown: 4/4/0", "PgDown: 8/8/4", "PgDown: 11/11/7", "PgUp: 7/7/7", "PgUp: 3/3/3", "PgUp: 0/0/0"};
        QTest::newRow("Tab in, End, pages up")
            << QStringList{"focus", "Down", "End", "PgUp", "PgUp", "PgUp", "Up"}
            << QStringList{"focus: 0/-1/0", "Down: 0/0/0", "End: 11/11/7", "PgUp: 7/7/7", "PgUp: 3/3/3", "PgUp: 0/0/0", "Up: 0/0/0"};
        QTest::newRow("Tab in twice, nothing chosen")
            << QStringList{"focus", "away", "focus", "Down"}
            << QStringList{"focus: 0/-1/0", "away: 0/-1/0", "focus: 0/-1/0", "Down: 0/0/0"};
        QTest::newRow("a click, Down and Up")
            << QStringList{"click:2", "Down", "Up", "Up", "Up"}
            << QStringList{"click:2: 2/2/0", "Down: 3/3/0", "Up: 2/2/0", "Up: 1/1/0", "Up: 0/0/0"};
        QTest::newRow("a click, Space")
            << QStringList{"click:2", "Space", "Down"}
            << QStringList{"click:2: 2/2/0", "Space: 2/2/0", "Down: 3/3/0"};
        QTest::newRow("a click, Home and End")
            << QStringList{"click:3", "End", "Home"}
            << QStringList{"click:3: 3/3/0", "End: 11/11/7", "Home: 0/0/0"};
        QTest::newRow("a click, pages")
            << QStringList{"click:3", "PgDown", "PgDown", "PgUp"}
            << QStringList{"click:3: 3/3/0", "PgDown: 7/7/3", "PgDown: 11/11/7", "PgUp: 7/7/7"};
        QTest::newRow("a click on the row cut off")
            << QStringList{"click:5", "Down"}
            << QStringList{"click:5: 5/5/0", "Down: 6/6/2"};
        QTest::newRow("a click, away and back by Tab")
            << QStringList{"click:2", "away", "focus", "Down"}
            << QStringList{"click:2: 2/2/0", "away: 2/2/0", "focus: 2/2/0", "Down: 3/3/0"};
        QTest::newRow("a click, cleared, Down")
            << QStringList{"click:3", "set:-1", "Down"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "Down: 3/3/0"};
        QTest::newRow("a click, cleared, Up")
            << QStringList{"click:3", "set:-1", "Up"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "Up: 3/3/0"};
        QTest::newRow("a click, cleared, Home")
            << QStringList{"click:3", "set:-1", "Home"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "Home: 3/3/0"};
        QTest::newRow("a click, cleared, End")
            << QStringList{"click:3", "set:-1", "End"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "End: 3/3/0"};
        QTest::newRow("a click, cleared, Page Down")
            << QStringList{"click:3", "set:-1", "PgDown"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "PgDown: 3/3/0"};
        QTest::newRow("a click, cleared, Page Up")
            << QStringList{"click:3", "set:-1", "PgUp"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "PgUp: 3/3/0"};
        QTest::newRow("a click, cleared, Space")
            << QStringList{"click:3", "set:-1", "Space", "Down"}
            << QStringList{"click:3: 3/3/0", "set:-1: 3/-1/0", "Space: 3/3/0", "Down: 4/4/0"};
        QTest::newRow("a click, away, cleared, back by Tab")
            << QStringList{"click:3", "away", "set:-1", "focus", "Down"}
            << QStringList{"click:3: 3/3/0", "away: 3/3/0", "set:-1: 3/-1/0", "focus: 3/-1/0", "Down: 3/3/0"};
        QTest::newRow("keys, away, cleared, back by Tab")
            << QStringList{"focus", "Down", "Down", "End", "away", "set:-1", "focus", "Home"}
            << QStringList{"focus: 0/-1/0", "Down: 0/0/0", "Down: 1/1/0", "End: 11/11/7", "away: 11/11/7", "set:-1: 11/-1/7", "focus: 11/-1/7", "Home: 11/11/7"};
        QTest::newRow("Tab in, cleared before any key")
            << QStringList{"focus", "set:-1", "Down"}
            << QStringList{"focus: 0/-1/0", "set:-1: 0/-1/0", "Down: 0/0/0"};
    }
    void keysAsTheWindowsListBox() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QStringList played = Play(Ours(ours_), elsewhere_, steps);
        for (QString& state : played) {
            state.remove(QRegularExpression(QStringLiteral(" (kept|passed)$")));
        }
        QCOMPARE(played, expected);
    }

    // Page Up and Page Down go where the toolkit's list goes from every row, in lists of several
    // heights, a row or less high among them.
    void pagesAsTheToolkitsList_data() {
        QTest::addColumn<int>("height");
        for (const int height : {16, 18, 20, 33, 34, 40, 50, 90, 97, 130}) {
            QTest::addRow("%d px high", height) << height;
        }
    }
    void pagesAsTheToolkitsList() {
        QFETCH(int, height);
        theirs_->resize(listSize.width(), height);
        QApplication::processEvents();
        const int pageRows = platform::detail::PageRows(theirs_->viewport()->height(), itemHeight);
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
            for (int row = 0; row < theirs_->count(); ++row) {
                theirs_->setCurrentRow(row);
                QTest::keyClick(theirs_, key);
                QCOMPARE(platform::detail::KeyedRow(key, row, row, theirs_->count(), pageRows), theirs_->currentRow());
            }
        }
    }

    // The row each key goes to, without a widget: the ends hold, Left and Right move as Up and
    // Down, a list with nothing selected selects its current row whatever the key (the first row
    // where none is current), an empty list has no row to go to, and a key that moves nothing is
    // no move at all (the list handles it otherwise, or passes it on).
    void keysGoToRows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");  // -2: no move
        QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 3 << 12 << 4;
        QTest::newRow("Down on the last row stays") << int(Qt::Key_Down) << 11 << 11 << 12 << 11;
        QTest::newRow("Up on the first row stays") << int(Qt::Key_Up) << 0 << 0 << 12 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 3 << 3 << 12 << 11;
        QTest::newRow("Home") << int(Qt::Key_Home) << 7 << 7 << 12 << 0;
        QTest::newRow("a page down stops at the last row") << int(Qt::Key_PageDown) << 9 << 9 << 12 << 11;
        QTest::newRow("a page up") << int(Qt::Key_PageUp) << 9 << 9 << 12 << 5;
        QTest::newRow("Left moves as Up") << int(Qt::Key_Left) << 5 << 5 << 12 << 4;
        QTest::newRow("Right moves as Down") << int(Qt::Key_Right) << 5 << 5 << 12 << 6;
        QTest::newRow("from another row than the selected") << int(Qt::Key_Down) << 0 << 3 << 12 << 1;
        QTest::newRow("nothing selected: Down selects the current row") << int(Qt::Key_Down) << 3 << -1 << 12 << 3;
        QTest::newRow("nothing selected: Home selects the current row") << int(Qt::Key_Home) << 3 << -1 << 12 << 3;
        QTest::newRow("nothing selected: End selects the current row") << int(Qt::Key_End) << 0 << -1 << 12 << 0;
        QTest::newRow("nothing selected: a page up selects the current row") << int(Qt::Key_PageUp) << 9 << -1 << 12 << 9;
        QTest::newRow("End with no current row goes to the first") << int(Qt::Key_End) << -1 << -1 << 12 << 0;
        QTest::newRow("Up with no current row goes to the first") << int(Qt::Key_Up) << -1 << -1 << 12 << 0;
        QTest::newRow("Down in an empty list") << int(Qt::Key_Down) << -1 << -1 << 0 << -1;
        QTest::newRow("Space is no move") << int(Qt::Key_Space) << 3 << -1 << 12 << -2;
        QTest::newRow("Enter is no move") << int(Qt::Key_Return) << 3 << 3 << 12 << -2;
        QTest::newRow("a letter is no move") << int(Qt::Key_M) << 3 << 3 << 12 << -2;
    }
    void keysGoToRows() {
        QFETCH(int, key);
        QFETCH(int, current);
        QFETCH(int, selected);
        QFETCH(int, count);
        QFETCH(int, expected);
        const std::optional<int> to = platform::detail::KeyedRow(key, current, selected, count, 4);
        QCOMPARE(to.value_or(-2), expected);
    }

    void rowsSitWhereTheToolkitsDo() {
        QCOMPARE(ours_->viewportRect().size(), theirs_->viewport()->size());
        QCOMPARE(ours_->viewportRect().topLeft(), theirs_->viewport()->pos());
        QCOMPARE(ours_->itemRect(3).size(), theirs_->visualItemRect(theirs_->item(3)).size());
        ours_->selectRow(11);
        theirs_->setCurrentRow(11);
        QCOMPARE(ours_->itemRect(11).translated(-ours_->viewportRect().topLeft()),
                 theirs_->visualItemRect(theirs_->item(11)));
    }

    // The same pixels as the toolkit's list, in the states a user sees: nothing selected, a row
    // selected while the focus is elsewhere, the focus in the list on the selected row, and
    // scrolled to the end.
    void drawnAsTheToolkitsList_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("focused");
        QTest::newRow("nothing selected") << -1 << false;
        QTest::newRow("a row selected, the focus elsewhere") << 2 << false;
        QTest::newRow("the focus on the selected row") << 0 << true;
        QTest::newRow("scrolled to the last row") << 11 << true;
    }
    void drawnAsTheToolkitsList() {
        QFETCH(int, row);
        QFETCH(bool, focused);
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        const auto grabbed = [&](const Subject& list) {
            list.setItemIndex(row);
            if (focused) {
                list.widget->setFocus(Qt::TabFocusReason);
            }
            QApplication::processEvents();
            return list.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage ours = grabbed(Ours(ours_));
        const QImage theirs = grabbed(Theirs(theirs_));
        if (ours != theirs) {
            ours.save(QDir::temp().filePath(QStringLiteral("list-ours.png")));
            theirs.save(QDir::temp().filePath(QStringLiteral("list-theirs.png")));
        }
        QVERIFY2(ours == theirs, "the lists differ: see list-ours.png and list-theirs.png in the temporary folder");
    }

    // What assistive technology reads: the same list and table of the same rows, in the states a
    // user leaves them in, and the same answers to choosing through the table.
    void readsAsTheToolkitsList_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("nothing selected") << QStringList{};
        QTest::newRow("a row clicked") << QStringList{"click:3"};
        QTest::newRow("the focus in the list") << QStringList{"focus", "Space", "Down"};
        QTest::newRow("scrolled to the end") << QStringList{"set:11"};
        QTest::newRow("toggled") << QStringList{"toggle:7", "toggle:7"};
        QTest::newRow("chosen through the table")
            << QStringList{"tableselect:4", "tableunselect:4", "tableunselect:2", "tableselectcolumn",
                           "tableunselectcolumn", "tableselect:12"};
    }
    void readsAsTheToolkitsList() {
        QFETCH(QStringList, steps);
        const QStringList oursPlayed = Play(Ours(ours_), elsewhere_, steps);
        const QStringList ours = DescribeForAssistiveTechnology(ours_);
        elsewhere_->setFocus();
        const QStringList theirsPlayed = Play(Theirs(theirs_), elsewhere_, steps);
        const QStringList theirs = DescribeForAssistiveTechnology(theirs_);
        QCOMPARE(oursPlayed, theirsPlayed);
        QCOMPARE(ours, theirs);
    }

    // The list's tree for assistive technology: the rows as list items with their texts, and
    // their states and the Toggle action following the selection and the focus.
    void readsAsAListOfItems() {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ours_);
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), months.size());
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            QCOMPARE(list->child(i), item);
            names << item->text(QAccessible::Name);
        }
        QCOMPARE(names, months);
        // A reader that counts only the rows on screen learns the whole count from the set size,
        // where the toolkit lets the list give one.
        QVERIFY(list->child(list->childCount() - 1)->state().invisible);
        QCOMPARE(platform::detail::SetSizeAttributeOf(list),
                 platform::detail::ToolkitHasAttributes ? QString::number(months.size()) : QString());

        QAccessibleInterface* april = list->child(3);
        QVERIFY(april->state().selectable && !april->state().selected);
        QAccessibleActionInterface* action = april->actionInterface();
        QVERIFY(action != nullptr);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(ours_->selectedRow(), 3);
        QVERIFY(april->state().selected);
        QVERIFY(!list->child(0)->state().selected);

        ours_->setFocus();
        TRY_VERIFY(ours_->hasFocus());
        QVERIFY(!april->state().focused);  // Toggle selects; it moves no current row
        QCOMPARE(list->focusChild(), list->child(0));  // the focus makes the first row current
        ours_->selectRow(3);
        QVERIFY(april->state().focused);
        QCOMPARE(list->focusChild(), april);
        const QRect aprilOnScreen = april->rect();
        QCOMPARE(list->childAt(aprilOnScreen.center().x(), aprilOnScreen.center().y()), april);

        // The one selected row stays selected, as a user cannot unselect it either.
        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(ours_->selectedRow(), 3);
        QVERIFY(april->state().selected);
        QVERIFY(april->state().focused);
        QVERIFY(list->child(11)->state().invisible);
    }

private:
    QStyle* referenceStyle_;
    QWidget window_;
    ListBoxWidget* ours_ = nullptr;
    ReferenceList* theirs_ = nullptr;
    QWidget* elsewhere_ = nullptr;
};

// With -program-style, the same tests with the layer's list in the program's own style and the
// toolkit's list in plain Fusion, so that whatever the program's style changes of a list is seen.
class ListBoxInProgramStyleTest : public ListBoxTest {
    Q_OBJECT

public:
    using ListBoxTest::ListBoxTest;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::vector<char*> arguments(argv, argv + argc);
    const auto programStyle = std::find(arguments.begin(), arguments.end(), std::string_view("-program-style"));
    if (programStyle == arguments.end()) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ListBoxTest tests;
        return testing_support::RunTests(argc, argv, tests);
    }
    arguments.erase(programStyle);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(platform::detail::CreateStyle());
    ListBoxInProgramStyleTest tests(fusion.get());
    return testing_support::RunTests(static_cast<int>(arguments.size()), arguments.data(), tests);
}

#include "platform_list_box_test.moc"
