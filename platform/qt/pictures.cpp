#include "platform/qt/pictures.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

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

} // namespace platform::detail
