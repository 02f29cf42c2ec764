// The private state of a menu entry. Internal to the forms layer and its tests (qt_access.h).
// It is the other half of its class (TMenuItem, whose Impl it defines), so it includes that class's
// header, a floor above the files that read the state.
#pragma once

#include "platform/qt/menus.h"

#include <vector>

class QAction;
class QMenu;

namespace platform {

struct TMenuItem::Impl {
    QMenu* menu = nullptr;     // the drop-down of an entry on the menu bar
    QAction* action = nullptr; // the entry itself
    int menuIndex = 0;
    std::vector<TMenuItem*> children;
};

} // namespace platform
