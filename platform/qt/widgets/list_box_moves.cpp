#include "platform/qt/widgets/list_box_moves.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

namespace platform::detail {

int PageRows(int viewportHeight, int itemHeight) {
    return itemHeight >= viewportHeight ? 1 : viewportHeight / itemHeight - 1;
}

std::optional<int> KeyedRow(int key, int current, int count, int pageRows) {
    int to = current;
    switch (key) {
    case Qt::Key_Up: to = current - 1; break;
    case Qt::Key_Down: to = current + 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    case Qt::Key_PageUp: to = current - pageRows; break;
    case Qt::Key_PageDown: to = current + pageRows; break;
    case Qt::Key_Left:
    case Qt::Key_Right: break;
    default: return std::nullopt;
    }
    if (count <= 0) {
        return -1;
    }
    return current < 0 ? 0 : std::clamp(to, 0, count - 1);
}

} // namespace platform::detail
