/*
 * Works out an unbounded target row from the key, then settles empty lists, a missing current row
 * and the ends.
 */
#include "platform/qt/widgets/list_box_moves.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

namespace platform::detail {

int PageRows(int viewportHeight, int itemHeight) {
    // A 100-pixel viewport with 20-pixel rows gives 5 - 1 = 4; itemHeight must not be zero.
    return itemHeight >= viewportHeight ? 1 : viewportHeight / itemHeight - 1;
}

std::optional<int> KeyedRow(int key, int current, int selected, int count, int pageRows) {
    int to = current;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: to = current - 1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: to = current + 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    case Qt::Key_PageUp: to = current - pageRows; break;
    case Qt::Key_PageDown: to = current + pageRows; break;
    default: return std::nullopt;
    }
    // Must precede the clamp, whose upper bound would otherwise fall below 0.
    if (count <= 0) {
        return -1;
    }
    if (current < 0) {
        return 0;
    }
    // From row 2, a page of 4 up gives -2, clamped to 0.
    return std::clamp(selected < 0 ? current : to, 0, count - 1);
}

} // namespace platform::detail
