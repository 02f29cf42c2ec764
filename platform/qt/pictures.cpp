#include "platform/qt/pictures.h"

#include "platform/qt/glyph_data.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include <string_view>

namespace platform::detail {

QImage ReadPicture(const QString& name) {
    // Told the format and not to guess, the reader uses the built-in PNG decoder; left to guess,
    // it first loads every image format plugin to ask whether it knows the file.
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon LoadPicture(const QString& name) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ReadPicture(name)));
    // The drawing for scale 2 stands beside it as name@2x.png, whatever the scale at start.
    QString large = name;
    large.insert(large.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    if (QFile::exists(large)) {
        icon.addPixmap(QPixmap::fromImage(ReadPicture(large)));
    }
    return icon;
}

QIcon LoadGlyph(const char* name) {
    const std::string_view wanted = name;
    QIcon icon;
    for (std::size_t i = 0; i < glyphCount; ++i) {
        const GlyphData& glyph = glyphData[i];
        const std::string_view found = glyph.name;
        // The glyph itself, and its drawing for scale 2 ("ok@2x").
        if (found == wanted || (found.starts_with(wanted) && found.substr(wanted.size()) == "@2x")) {
            const QImage image(reinterpret_cast<const uchar*>(glyph.pixels), glyph.width, glyph.height,
                               glyph.width * 4, QImage::Format_ARGB32_Premultiplied);
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

} // namespace platform::detail
