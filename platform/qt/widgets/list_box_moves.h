// Where the keys move a list's current row: pure functions of the key, the current row, the
// number of rows and the rows to a page, with no widget and no event, so that every move can be
// checked against the toolkit's list row by row.
#pragma once

#include <optional>

namespace platform::detail {

// The rows Page Up and Page Down move in a viewport of viewportHeight pixels, as the toolkit's
// list moves them: one less than the rows that fit whole, and one where no row fits whole.
int PageRows(int viewportHeight, int itemHeight);

// The row that key (a Qt::Key) makes current in a list of count rows, pageRows to a page, as in
// the toolkit's list of one selected row: Up, Down, Home, End, Page Up and Page Down move and stop
// at either end, Left and Right leave the current row; from no current row (-1) every one of them
// goes to the first row. -1 in an empty list. Nothing for any other key, which moves no row.
std::optional<int> KeyedRow(int key, int current, int count, int pageRows);

} // namespace platform::detail
