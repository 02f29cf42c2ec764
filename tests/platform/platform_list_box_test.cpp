// The layer's own list against the toolkit's list set up as the layer used it before (one selected
// row, rows of one height, no current row after taking the focus with nothing selected): the same
// key presses, clicks, drags and wheel turns leave the same current row, the same selection, the
// same scroll position, and pass the same keys on to the window. And what assistive technology
// reads of it: a list of list items with texts, states and a Toggle action.
#include "platform/qt/widgets/list_box_widget.h"
#include "tests/support/ui_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

using platform::detail::ListBoxWidget;

namespace {

const QStringList months{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                         "Oktober", "November", "Dezember"};
constexpr int itemHeight = 16;
const QSize listSize(121, 97);

// The toolkit's list, set up as the layer set it up before it drew its own.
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

protected:
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        if (selectionModel()->selectedIndexes().isEmpty() && currentIndex().isValid()) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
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
// Steps: "focus", "away" (the focus elsewhere), "pause" (longer than the typing interval), a key
// such as "Down", "Ctrl+Space" or "Ctrl+C", "type:x", "click:N" / "ctrlclick:N" (the N-th visible
// row), "drag:N-M", "wheel:N" (notches, down positive), "set:N" (TListBox::SetItemIndex).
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
        } else if (step.startsWith("type:")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, step.mid(5));
            QApplication::sendEvent(list.widget, &press);
            kept = press.isAccepted() ? " kept" : " passed";
        } else if (step.startsWith("click:") || step.startsWith("ctrlclick:")) {
            const Qt::KeyboardModifiers modifiers = step.startsWith("ctrl") ? Qt::ControlModifier : Qt::NoModifier;
            QTest::mouseClick(list.rowsArea, Qt::LeftButton, modifiers, rowPoint(step.section(':', 1).toInt()));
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

} // namespace

class ListBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        window_.resize(400, 200);
        ours_ = new ListBoxWidget(&window_, months, itemHeight);
        ours_->setGeometry(QRect(QPoint(10, 10), listSize));
        theirs_ = new ReferenceList(&window_);
        theirs_->setGeometry(QRect(QPoint(140, 10), listSize));
        elsewhere_ = new QWidget(&window_);
        elsewhere_->setFocusPolicy(Qt::StrongFocus);
        elsewhere_->setGeometry(270, 10, 50, 20);
        window_.show();
        testing_support::Activate(&window_);
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void init() {
        elsewhere_->setFocus();
        ours_->selectRow(-1);
        Theirs(theirs_).setItemIndex(-1);
        theirs_->verticalScrollBar()->setValue(0);
        ours_->scrollToRow(0);
    }

    void actsAsTheToolkitsList_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("the first Down selects the first row") << QStringList{"focus", "Down", "Down"};
        QTest::newRow("Up with nothing current") << QStringList{"focus", "Up", "Up"};
        QTest::newRow("to the end and past it") << QStringList{"focus", "End", "Down", "PgUp", "PgUp", "PgUp", "Home", "Up"};
        QTest::newRow("page by page") << QStringList{"focus", "PgDown", "PgDown", "PgDown", "PgUp"};
        QTest::newRow("left and right") << QStringList{"focus", "Left", "Down", "Right", "Left"};
        QTest::newRow("Enter, Escape, Tab and Delete go on") << QStringList{"focus", "Down", "Return", "Enter", "Escape", "Delete", "Backspace"};
        QTest::newRow("typing selects") << QStringList{"pause", "focus", "type:m", "type:a", "pause", "type:j", "pause", "type:o"};
        QTest::newRow("the same letter again") << QStringList{"pause", "focus", "type:j", "type:j", "type:j"};
        QTest::newRow("no row starts with it") << QStringList{"pause", "focus", "Down", "type:x", "type:q"};
        QTest::newRow("Ctrl or Alt with a letter goes on, unless it copies a row") << QStringList{"focus", "Ctrl+X", "Ctrl+C", "Down", "Ctrl+C", "Alt+M"};
        QTest::newRow("Space and Ctrl+Space") << QStringList{"pause", "focus", "Space", "Down", "Ctrl+Space", "Space", "Ctrl+Space"};
        QTest::newRow("a click selects, Ctrl+click unselects") << QStringList{"click:2", "click:4", "ctrlclick:4", "ctrlclick:3"};
        QTest::newRow("unselected, the focus again starts afresh")
            << QStringList{"click:2", "ctrlclick:2", "away", "focus", "Down"};
        QTest::newRow("the selection stays through the focus") << QStringList{"click:3", "away", "focus", "Down"};
        QTest::newRow("a click on the row cut off at the bottom") << QStringList{"click:1", "click:5", "click:5"};
        QTest::newRow("a drag selects where it ends") << QStringList{"drag:1-4", "Down"};
        QTest::newRow("the wheel scrolls three rows") << QStringList{"wheel:1", "wheel:1", "click:0", "wheel:-1", "Down"};
        QTest::newRow("set and clear from the program") << QStringList{"set:9", "focus", "Up", "set:-1", "Down", "set:12"};
    }
    void actsAsTheToolkitsList() {
        QFETCH(QStringList, steps);
        const QStringList ours = Play(Ours(ours_), elsewhere_, steps);
        elsewhere_->setFocus();
        const QStringList theirs = Play(Theirs(theirs_), elsewhere_, steps);
        QCOMPARE(ours, theirs);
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
        QTRY_VERIFY(ours_->hasFocus());
        QVERIFY(!april->state().focused);  // Toggle selects; it moves no current row
        QCOMPARE(list->focusChild(), nullptr);
        ours_->selectRow(3);
        QVERIFY(april->state().focused);
        QCOMPARE(list->focusChild(), april);
        const QRect aprilOnScreen = april->rect();
        QCOMPARE(list->childAt(aprilOnScreen.center().x(), aprilOnScreen.center().y()), april);

        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(ours_->selectedRow(), -1);
        QVERIFY(!april->state().selected);
        QVERIFY(april->state().focused);
        QVERIFY(list->child(11)->state().offscreen);
    }

private:
    QWidget window_;
    ListBoxWidget* ours_ = nullptr;
    ReferenceList* theirs_ = nullptr;
    QWidget* elsewhere_ = nullptr;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ListBoxTest tests;
    return testing_support::RunTests(argc, argv, tests);
}

#include "platform_list_box_test.moc"
