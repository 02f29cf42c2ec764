/*
 * Joins a name to the executable's folder as text, without looking at the disk.
 */
#include "platform/qt/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace platform {

std::string FileBesideProgram(std::string_view name) {
    const QDir folder(QCoreApplication::applicationDirPath());
    // The size is passed because a string_view need not end in a null; an absolute name replaces
    // the folder.
    const QString file = folder.filePath(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    return QDir::toNativeSeparators(file).toStdString();
}

} // namespace platform
