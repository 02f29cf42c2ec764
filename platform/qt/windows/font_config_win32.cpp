#include "platform/qt/font_config.h"

#include "platform/qt/startup_trace.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>

#include <mutex>

namespace platform::detail {

namespace {

// The folder beside the program that holds the two font files it ships with.
constexpr const char* fontFolder = "fonts";
constexpr const char* regularFile = "DejaVuSans.ttf";
constexpr const char* boldFile = "LiberationSans-Bold.ttf";

// Adds one font file of the folder beside the program to the toolkit's fonts. A file that is
// missing or is no font adds nothing, and the toolkit substitutes a font of the system for it.
void AddShippedFont(const QString& folder, const char* file) {
    QFontDatabase::addApplicationFont(folder + QLatin1String(file));
}

} // namespace

// Windows knows neither font by itself, and a font it substitutes has other metrics than the
// layouts were drawn for. Nothing can be loaded before the toolkit's application object exists,
// so the constructor does nothing and Wait loads both files, once for the process, whose fonts
// they join (the destructor waits too).
FontConfiguration::FontConfiguration() = default;

void FontConfiguration::Wait() {
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                               QLatin1String(fontFolder) + QLatin1Char('/');
        AddShippedFont(folder, regularFile);
        AddShippedFont(folder, boldFile);
        trace::Mark("fonts");
    });
}

} // namespace platform::detail
