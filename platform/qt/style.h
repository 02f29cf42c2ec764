// The program's style: Fusion on every desktop, so that the fixed layouts look as drawn.
#pragma once

class QStyle;

namespace platform::detail {

// Creates the style for QApplication::setStyle: Fusion, whose few standard icons that every
// window asks for at once (the menu bar's overflow arrow) are decoded by the built-in PNG reader
// instead of the toolkit's way, which first loads every image format plugin. They look the same.
QStyle* CreateStyle();

} // namespace platform::detail
