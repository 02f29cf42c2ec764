// The program's style: Fusion with its light palette on every desktop, so that the fixed layouts
// look as drawn.
#pragma once

class QPalette;
class QStyle;

namespace platform::detail {

// Creates the style for QApplication::setStyle: Fusion, whose few standard icons that every
// window asks for at once (the menu bar's overflow arrow) are decoded by the built-in PNG reader
// instead of the toolkit's way, which first loads every image format plugin. They look the same.
QStyle* CreateStyle();

// Fusion's light palette, whatever the desktop's theme: every role of every colour group set, so
// that nothing of a theme's own palette (a dark one) shows through. The style answers it as its
// standard palette, which Fusion itself gives as its dark one under a dark theme.
QPalette StandardPalette();

} // namespace platform::detail
