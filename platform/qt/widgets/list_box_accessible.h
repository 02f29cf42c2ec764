// What assistive technology reads of the layer's list: a list whose children are its rows, as
// list items with their texts, their selected and focused states and a Toggle action that selects
// a row, and a table of one column, which tells that the list manages its rows. A place outside
// the table has no cell, no extent and no description, whatever a client asks. The interfaces ask
// the list for everything through its public functions, and choose nothing on a window a modal
// window blocks. The list itself sends the focus and selection events of its rows.
#pragma once

namespace platform::detail {

// Lets the accessibility bridge find the interfaces of every list; doing it again does nothing.
// Called before the first list is made.
void InstallListBoxAccessibility();

} // namespace platform::detail
