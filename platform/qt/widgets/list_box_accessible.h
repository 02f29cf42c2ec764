// What assistive technology reads of the layer's list: a list whose children are its rows, as
// list items with their texts, their selected and focused states and a Toggle action that selects
// a row, and a table of one column, which tells that the list manages its rows; and the focus and
// selection events of one row, as the toolkit's list sends them. The interfaces ask the list for
// everything through its public functions, and choose nothing on a window a modal window blocks.
#pragma once

#include <QAccessible>

namespace platform::detail {

class ListBoxWidget;

// Lets the accessibility bridge find the interfaces of every list; doing it again does nothing.
void InstallListBoxAccessibility();

// Tells assistive technology of an event (Focus, SelectionAdd, SelectionRemove) on one row of list;
// nothing for row -1, or where no assistive technology listens.
void NotifyRow(ListBoxWidget* list, QAccessible::Event kind, int row);

} // namespace platform::detail
