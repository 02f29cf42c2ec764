// The program's own font configuration: both of its fonts hold every character of every text the
// program can show; it renders as the system's configuration would; and it steps aside where a font
// is missing or the user has chosen a configuration.
#include "platform/qt/font_config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMultiMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using platform::detail::BuiltFontFiles;
using platform::detail::FontFiles;
using platform::detail::InstallOwnFontConfig;

// The string literals of a C++ source, escapes resolved; comments and character literals are
// skipped.
QStringList StringLiterals(const QByteArray& source) {
    QStringList literals;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            i = source.indexOf('\n', i);
            if (i < 0) {
                break;
            }
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            i = source.indexOf("*/", i + 2);
            if (i < 0) {
                break;
            }
            ++i;
        } else if (c == '\'') {
            i = source.indexOf('\'', i + (source.mid(i + 1, 1) == "\\" ? 3 : 2));
            if (i < 0) {
                break;
            }
        } else if (c == '"') {
            QByteArray text;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    ++i;
                    text += source[i] == 'n' ? '\n' : source[i] == 't' ? '\t' : source[i];
                } else {
                    text += source[i];
                }
            }
            literals << QString::fromUtf8(text);
        }
    }
    return literals;
}

quint32 Read32(const uchar* at) {
    return (quint32{at[0]} << 24) | (quint32{at[1]} << 16) | (quint32{at[2]} << 8) | quint32{at[3]};
}

// The translations of a Qt message catalogue (.qm) by context: the Messages block's records.
// Returns nothing for a file that is not a catalogue.
QMultiMap<QString, QString> CatalogueTranslations(const QByteArray& qm) {
    static const uchar magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                    0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    const auto* data = reinterpret_cast<const uchar*>(qm.constData());
    const auto size = static_cast<quint32>(qm.size());
    if (size < 16 || std::memcmp(data, magic, 16) != 0) {
        return {};
    }
    enum : uchar { Messages = 0x69, End = 1, Translation = 3, Obsolete1 = 5, SourceText = 6, Context = 7, Comment = 8 };
    QMultiMap<QString, QString> translations;
    for (quint32 block = 16; block + 5 <= size;) {
        const uchar tag = data[block];
        const quint32 length = Read32(data + block + 1);
        const quint32 start = block + 5;
        if (length > size - start) {
            return {};
        }
        QString context;
        QStringList texts;
        for (quint32 at = start; tag == Messages && at < start + length;) {
            const uchar record = data[at++];
            if (record == End) {
                for (const QString& text : texts) {
                    translations.insert(context, text);
                }
                context.clear();
                texts.clear();
                continue;
            }
            if (record == Obsolete1) {
                at += 4;
                continue;
            }
            if ((record != Translation && record != SourceText && record != Context && record != Comment) ||
                at + 4 > start + length) {
                return {};
            }
            const quint32 bytes = Read32(data + at);
            at += 4;
            if (bytes == 0xffffffff) {
                continue;
            }
            if (bytes > start + length - at) {
                return {};
            }
            if (record == Translation) {
                QString text;
                for (quint32 k = 0; k + 1 < bytes; k += 2) {
                    text += QChar(static_cast<char16_t>((data[at + k] << 8) | data[at + k + 1]));
                }
                texts << text;
            } else if (record == Context) {
                context = QString::fromUtf8(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(bytes));
            }
            at += bytes;
        }
        block = start + length;
    }
    return translations;
}

// The characters of file's font, or nullptr if it cannot be read.
FcCharSet* FontCharacters(const std::string& file) {
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    if (pattern == nullptr) {
        return nullptr;
    }
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) == FcResultMatch) {
        characters = FcCharSetCopy(characters);
    }
    FcPatternDestroy(pattern);
    return characters;
}

// How a configuration renders family at pixelSize, in the given weight: the rendering settings of
// its best match.
QString Rendering(FcConfig* config, const char* family, double pixelSize, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return QStringLiteral("no match");
    }
    QStringList settings;
    for (const char* object : {FC_FILE, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER,
                               FC_EMBOLDEN, FC_EMBEDDED_BITMAP, FC_MATRIX}) {
        FcValue value;
        if (FcPatternGet(match, object, 0, &value) != FcResultMatch) {
            settings << QStringLiteral("%1 unset").arg(QLatin1String(object));
            continue;
        }
        FcPattern* one = FcPatternCreate();
        FcPatternAdd(one, object, value, FcTrue);
        FcChar8* shown = FcNameUnparse(one);
        FcPatternDestroy(one);
        settings << QString::fromUtf8(reinterpret_cast<const char*>(shown));
        FcStrFree(shown);
    }
    FcPatternDestroy(match);
    return settings.join(QLatin1Char(' '));
}

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                           old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

class FontConfigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const FontFiles files = BuiltFontFiles();
        if (files.regular.empty() || files.bold.empty()) {
            QFAIL("the build found no DejaVuSans.ttf or LiberationSans-Bold.ttf (scripts/install-deps)");
        }
    }

    // Every text of the windows' descriptions, of the result lines and of the toolkit's German
    // catalogue, in both fonts: the own configuration has no other font to stand in for a glyph.
    void bothFontsHoldEveryText() {
        QStringList texts;
        const QDir sources(QStringLiteral(TAGWENDER_SOURCE_DIR));
        QStringList files;
        for (const QString& name : QDir(sources.filePath(QStringLiteral("ui"))).entryList({QStringLiteral("*_dfm.h")})) {
            files << sources.filePath(QStringLiteral("ui/") + name);
        }
        files << sources.filePath(QStringLiteral("rules/weekday_result.h"));
        QCOMPARE_GE(files.size(), 9);
        for (const QString& path : files) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            texts << StringLiterals(file.readAll());
        }
        QVERIFY(texts.contains(QStringLiteral("Über Tagwender")));
        QVERIFY(texts.contains(QStringLiteral("War/ist/wird ein Sunday.")));

        QFile catalogue(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
        QVERIFY2(catalogue.open(QIODevice::ReadOnly),
                 qPrintable(catalogue.fileName() + QStringLiteral(" (scripts/install-deps)")));
        // The toolkit's texts in the controls the program builds: the edits' context menus with
        // their shortcuts and control-character menu, and the lists' scroll bars. (Its other
        // windows, such as the print dialog, never come up.)
        const QMultiMap<QString, QString> translations = CatalogueTranslations(catalogue.readAll());
        for (const char* context : {"QLineEdit", "QWidgetTextControl", "QUnicodeControlCharacterMenu", "QShortcut",
                                    "QScrollBar", "QWidget"}) {
            const QStringList some = translations.values(QLatin1String(context));
            QVERIFY2(!some.isEmpty(), context);
            texts << some;
        }
        QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), "the catalogue was not read");

        const FontFiles fonts = BuiltFontFiles();
        for (const std::string& font : {fonts.regular, fonts.bold}) {
            FcCharSet* characters = FontCharacters(font);
            QVERIFY2(characters != nullptr, font.c_str());
            std::map<char32_t, QString> missing;
            for (const QString& text : texts) {
                for (const char32_t c : text.toUcs4()) {
                    if (c >= 0x20 && c != 0x7f && !FcCharSetHasChar(characters, c)) {
                        missing.emplace(c, text);
                    }
                }
            }
            FcCharSetDestroy(characters);
            QStringList names;
            for (const auto& [c, text] : missing) {
                names << QStringLiteral("U+%1 in \"%2\"").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).arg(text);
            }
            QVERIFY2(missing.empty(), qPrintable(QString::fromStdString(font) + QStringLiteral(" lacks ") +
                                                 names.join(QStringLiteral(", "))));
        }
    }

    // The own configuration lists the two fonts and nothing else, and renders them as the system's
    // configuration does, with the user's own settings included.
    void rendersAsTheSystem_data() {
        QTest::addColumn<QByteArray>("userConfig");
        QTest::newRow("the desktop's settings") << QByteArray();
        QTest::newRow("the user's fonts.conf") << QByteArray(
            "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\"><fontconfig>"
            "<match target=\"font\"><edit name=\"rgba\" mode=\"assign\"><const>bgr</const></edit>"
            "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>"
            "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit></match></fontconfig>");
    }
    void rendersAsTheSystem() {
        QFETCH(QByteArray, userConfig);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (!userConfig.isEmpty()) {
            QVERIFY(QDir(home.path()).mkpath(QStringLiteral("fontconfig")));
            QFile file(home.filePath(QStringLiteral("fontconfig/fonts.conf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(userConfig);
        }
        const ScopedEnv configHome("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        // The caches stay the user's own, as a fresh one would take long to build.
        const ScopedEnv cacheHome("XDG_CACHE_HOME", qEnvironmentVariableIsSet("XDG_CACHE_HOME")
                                                        ? qgetenv("XDG_CACHE_HOME")
                                                        : QDir::homePath().toLocal8Bit() + "/.cache");

        FcConfig* system = FcInitLoadConfigAndFonts();
        QVERIFY(system != nullptr);
        QVERIFY(InstallOwnFontConfig(BuiltFontFiles()));
        FcConfig* own = FcConfigGetCurrent();
        QVERIFY(own != system);

        FcFontSet* fonts = FcConfigGetFonts(own, FcSetSystem);
        QVERIFY(fonts != nullptr);
        QCOMPARE(fonts->nfont, 2);

        struct Request {
            const char* family;
            double pixelSize;
            int weight;
        };
        for (const Request& request : {Request{"DejaVu Sans", 13, FC_WEIGHT_REGULAR},
                                       Request{"Liberation Sans", 11, FC_WEIGHT_BOLD},
                                       Request{"DejaVu Sans", 6, FC_WEIGHT_REGULAR},
                                       Request{"Liberation Sans", 13, FC_WEIGHT_REGULAR}}) {
            const QString ours = Rendering(own, request.family, request.pixelSize, request.weight);
            const QString theirs = Rendering(system, request.family, request.pixelSize, request.weight);
            if (request.weight == FC_WEIGHT_REGULAR && QByteArray(request.family) == "Liberation Sans") {
                // Not one of the program's two fonts: it may be drawn in another, but never fail.
                QVERIFY2(!ours.startsWith(QLatin1String("no match")), qPrintable(ours));
                continue;
            }
            QCOMPARE(ours, theirs);
        }
        if (!userConfig.isEmpty()) {
            QVERIFY2(Rendering(own, "DejaVu Sans", 13, FC_WEIGHT_REGULAR).contains(QStringLiteral("rgba=%1").arg(FC_RGBA_BGR)),
                     "the user's settings are not in the own configuration");
        }
        FcConfigDestroy(system);
    }

    // Where a font file is missing or the user has chosen a configuration, the current
    // configuration stays as it was.
    void stepsAside_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("regularMissing");
        QTest::addColumn<bool>("boldMissing");
        QTest::newRow("FONTCONFIG_FILE set") << QByteArray("FONTCONFIG_FILE") << false << false;
        QTest::newRow("FONTCONFIG_PATH set") << QByteArray("FONTCONFIG_PATH") << false << false;
        QTest::newRow("regular font missing") << QByteArray() << true << false;
        QTest::newRow("bold font missing") << QByteArray() << false << true;
    }
    void stepsAside() {
        QFETCH(QByteArray, variable);
        QFETCH(bool, regularMissing);
        QFETCH(bool, boldMissing);
        FontFiles files = BuiltFontFiles();
        if (regularMissing) {
            files.regular = "/nonexistent/DejaVuSans.ttf";
        }
        if (boldMissing) {
            files.bold = "/nonexistent/LiberationSans-Bold.ttf";
        }
        const ScopedEnv chosen(variable.isEmpty() ? "TAGWENDER_UNUSED" : variable.constData(),
                               QByteArrayLiteral("/etc/fonts/fonts.conf"));
        FcConfig* before = FcConfigReference(nullptr);
        QVERIFY(!InstallOwnFontConfig(files));
        QCOMPARE(FcConfigGetCurrent(), before);
        FcConfigDestroy(before);
    }
};

QTEST_APPLESS_MAIN(FontConfigTest)
#include "platform_font_config_test.moc"
