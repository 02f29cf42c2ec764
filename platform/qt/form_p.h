// The private state of a form. Internal to the forms layer and its tests (qt_access.h).
// It is the other half of its class (TForm, whose Impl it defines), so it includes that class's
// header, a floor above the files that read the state.
#pragma once

#include "platform/qt/form.h"

#include <QMargins>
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
    QPoint savedPlace;  // where the window is meant to show: designed, centred or left by the user
    QPoint shownPlace;  // where it showed last: savedPlace fitted into its screen
    QPoint shownClient; // where the client area was put for that showing, before any frame was known
    QMargins frame;     // the window manager's frame around the window, as last seen; null if never
    bool frameToCheck = false; // the showing being prepared puts a native window again at shownClient
    bool checkFrame = false;   // the frame's corner is to be checked once the window manager framed it
    bool placed = false;
    bool tabOrderApplied = false;
};

namespace detail {
// Checks, once the window manager has framed a window shown again, that its frame's corner is at
// the place shown, and moves it there where the window manager put the frame where the client area
// was asked to be. Called whenever the window has moved.
void CheckFramePlace(TForm::Impl& impl);
} // namespace detail

} // namespace platform
