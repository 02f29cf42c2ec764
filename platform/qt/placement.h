// Where a window shows: within the available area of the screen that holds it, so that every
// control of it can be reached with the mouse.
//
// The rules are pure functions on rectangles in logical pixels (and the device pixels behind them);
// the screens and the window manager are asked only by AvailableAreaFor and WindowManagerFrames,
// and what a shown window taught about the window manager is kept here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace platform::detail {

// A screen's available area in logical pixels, and the device pixels behind them. The toolkit
// shows logical x at device pixel origin + round((x - origin) * factor) and a logical length l as
// round(l * factor) device pixels, origin being the screen's top-left corner (the same in both);
// deviceEnd is the device pixel just right of and below the area.
struct ScreenArea {
    QRect logical;
    qreal factor = 1;
    QPoint origin;
    QPoint deviceEnd;
};

// The top-left corner at which a window of the outer size shows when it is meant for place:
// place itself where the whole window fits into area; otherwise the window is shifted along each
// axis just enough to fit, and where it is wider or higher than area, it lies at area's left or
// top edge, so that its caption stays within reach. On a scaled screen the window's device pixels
// fit into the area's. area must not be empty.
QPoint FitIntoArea(QPoint place, QSize outer, const ScreenArea& area);
QPoint FitIntoArea(QPoint place, QSize outer, const QRect& area);

// The top-left corner of a window of the outer size centred in area; along an axis where the
// window is bigger than area, at area's edge.
QPoint CentreInArea(QSize outer, const QRect& area);

// The available area (without the desktop's panels) of the screen that holds the most of window,
// or of the primary screen where no screen holds any of it; an empty logical rectangle where there
// is no screen at all. On X the device pixels of a single screen are the root window's (one round
// trip); elsewhere the area's device end is the nearest that the toolkit's rounding allows.
ScreenArea AvailableAreaFor(const QRect& window);

// Whether the window manager, mapping a window again, puts its frame's corner where the client
// area was asked to be (i3 does, following the toolkit's NorthWest gravity hint), rather than
// around the client area there. False until a window has shown that it does.
bool FrameGoesWhereClientAsked();
void NoteFrameGoesWhereClientAsked();

// Whether a window manager draws frames around the top-level windows, so that a window's outer
// size is its client size plus the nominal frame. On X this asks the screen for the window
// manager's check window (three round trips); the virtual platforms have none.
bool WindowManagerFrames();

} // namespace platform::detail
