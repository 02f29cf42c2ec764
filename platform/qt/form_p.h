// The private state of a form. Internal to the forms layer and its tests (qt_access.h).
#pragma once

#include "platform/qt/form.h"

#include <QPoint>

#include <vector>

class QMenuBar;

namespace platform {

namespace detail {
class ClientArea;
class FormWindow;
} // namespace detail

class TMenuItem;

struct TForm::Impl {
    detail::FormWindow* window = nullptr;
    detail::ClientArea* client = nullptr;
    QMenuBar* menuBar = nullptr;
    std::vector<TBitBtn*> buttons;     // every button, for Alt+letter
    std::vector<TLabel*> namingLabels; // the labels with a FocusControl
    std::vector<TMenuItem*> menuItems; // the entries on the menu bar, by menu index
    QPoint savedPlace; // where the window is meant to show: designed, centred or left by the user
    QPoint shownPlace; // where it showed last: savedPlace fitted into its screen
    bool placed = false;
    bool tabOrderApplied = false;
};

} // namespace platform
