// The program's pictures: among its resources, read as PNG without the image format plugins, and
// the button glyphs, which the build decoded.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace platform::detail {

// A PNG picture among the resources, decoded.
QImage ReadPicture(const QString& name);
// A picture among the resources, with its drawing for scale 2 (name@2x.png) where there is one.
QIcon LoadPicture(const QString& name);
// A button glyph that the build decoded ("ok", "close", "help"), with its drawing for scale 2; an
// empty icon for a name the build has no glyph of.
QIcon LoadGlyph(const char* name);

} // namespace platform::detail
