// Driving the main window through real input: mouse clicks on list items and menu entries, typed
// keys to the widget that has the focus. Shared by the main window's tests.
#pragma once

#include "tests/support/ui_fixture.h"
#include "platform/qt/widgets/list_box_widget.h"
#include "ui/weekday_form.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace main_window {

inline ui::TWeekdayForm& Form() {
    return *ui::WeekdayForm;
}

inline platform::detail::ListBoxWidget* ListOf(const platform::TListBox& box) {
    return static_cast<platform::detail::ListBoxWidget*>(box.Handle());
}

inline QLineEdit* YearField() {
    return static_cast<QLineEdit*>(Form().YearEdit.Handle());
}

// The widget that takes typed keys now.
inline QWidget* FocusWidget() {
    return QApplication::focusWidget();
}

// Clicks the item at row, scrolling it into view first as the user would.
inline void ClickItem(const platform::TListBox& box, int row) {
    platform::detail::ListBoxWidget* list = ListOf(box);
    list->scrollToRow(row);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->itemRect(row).center());
}

// Clicks into the year field and types text there.
inline void TypeYear(const char* text) {
    QTest::mouseClick(YearField(), Qt::LeftButton);
    QTest::keyClicks(YearField(), QString::fromUtf8(text));
}

// Picks a month and a day by clicking their items and types the year.
inline void EnterDate(int month, int day, const char* year) {
    ClickItem(Form().MonthListBox, month);
    ClickItem(Form().DateListBox, day);
    TypeYear(year);
}

// Sends one key to the focused widget, closes the modal window it brings up, if any, and returns
// that window's title ("" for none).
inline QString KeyAndCloseModal(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* modal = testing_support::RunAndCloseModal([&] { QTest::keyClick(FocusWidget(), key, modifiers); });
    return modal != nullptr ? modal->windowTitle() : QString();
}

// Opens the drop-down of a menu-bar entry with the mouse and returns it.
inline QMenu* OpenByMouse(const platform::TMenuItem& entry) {
    QMenuBar* bar = platform::MenuBarOf(Form());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(platform::ActionOf(entry)).center());
    return platform::MenuOf(entry);
}

// Clicks an entry inside an open drop-down.
inline void ChooseByMouse(QMenu* menu, const platform::TMenuItem& entry) {
    testing_support::ClickMenuEntry(menu, platform::ActionOf(entry));
}

inline QString Line() {
    return QString::fromStdString(Form().MessageLabel.Caption());
}

} // namespace main_window
