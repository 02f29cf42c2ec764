// Where the keys move a list's current row: pure functions of the key, the current and selected
// rows, the number of rows and the rows to a page, with no widget and no event, so that every move
// can be checked row by row against Windows' list box and the toolkit's list.
#pragma once

#include <optional>

namespace platform::detail {

// The rows Page Up and Page Down move in a viewport of viewportHeight pixels, as the toolkit's
// list and Windows' list box move them: one less than the rows that fit whole, and one where no
// row fits whole.
int PageRows(int viewportHeight, int itemHeight);

// The row that key (a Qt::Key) makes current and selected in a list of count rows, pageRows to a
// page, as in Windows' list box of one selected row. Where a row is selected, Up and Left, Down
// and Right, Home, End, Page Up and Page Down move from the current row and stop at either end.
// Where none is selected, each of them selects the current row and moves nothing, so that the
// first key after the focus came by Tab selects the first row, and the first key after the
// program cleared the selection selects the row that was chosen; with no current row (-1) that
// is the first row. -1 in an empty list. Nothing for any other key, which moves no row.
std::optional<int> KeyedRow(int key, int current, int selected, int count, int pageRows);

} // namespace platform::detail
