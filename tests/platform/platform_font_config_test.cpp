// The program's own font configuration: both of its fonts hold every character of every text the
// program can show; it renders as the system's configuration would; and it steps aside where a font
// is missing or damaged, a rule of the user or the administrator rejects one, or the user has chosen
// a configuration.
#include "platform/qt/font_config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMultiMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using platform::detail::BuiltFontFiles;
using platform::detail::FontFiles;
using platform::detail::InstallOwnFontConfig;
using platform::detail::OwnFontConfigText;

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

// What a configuration gives for family at pixelSize, in the given weight: the file of its best
// match, and how it renders it.
struct Rendering {
    QString file;
    QString settings;
};
Rendering RenderingOf(FcConfig* config, const char* family, double pixelSize, int weight) {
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
        return {QStringLiteral("no match"), QStringLiteral("no match")};
    }
    Rendering rendering;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        rendering.file = QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    QStringList settings;
    for (const char* object : {FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER,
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
    rendering.settings = settings.join(QLatin1Char(' '));
    return rendering;
}

// The files of a configuration's fonts.
QStringList FilesOf(FcConfig* config) {
    QStringList files;
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files << QString::fromUtf8(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

// A configuration that the test holds a reference to, given up on every way out of the test.
using HeldConfig = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
HeldConfig Hold(FcConfig* config) {
    return HeldConfig(config, &FcConfigDestroy);
}

// Whether the own configuration for files steps aside: it is not installed, and the font library's
// current configuration stays as it was.
bool StepsAside(const FontFiles& files) {
    const HeldConfig before = Hold(FcConfigReference(nullptr));
    return !InstallOwnFontConfig(files) && FcConfigGetCurrent() == before.get();
}

// Writes text to path, making its folder; returns false on failure.
bool WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A fontconfig configuration file that holds body.
QByteArray FontConfigFile(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\"><fontconfig>" + body +
           "</fontconfig>";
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

// A home folder of the test's own, with its own configuration and cache folders, for the life of
// the object.
class PrivateHome {
public:
    PrivateHome()
        : home_("HOME", dir_.path().toLocal8Bit()), config_("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral(".config")).toLocal8Bit()),
          cache_("XDG_CACHE_HOME", dir_.filePath(QStringLiteral(".cache")).toLocal8Bit()) {}
    bool isValid() const { return dir_.isValid(); }
    // The path of name inside the folder.
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    ScopedEnv home_;
    ScopedEnv config_;
    ScopedEnv cache_;
};

// Sets files to built with the two font files copied into the folder "fonts" of home and a cache
// folder of home's own; false where a copy fails.
bool CopyBuiltFonts(const PrivateHome& home, const FontFiles& built, FontFiles& files) {
    files = built;
    files.regular = home.filePath(QStringLiteral("fonts/DejaVuSans.ttf")).toStdString();
    files.bold = home.filePath(QStringLiteral("fonts/LiberationSans-Bold.ttf")).toStdString();
    files.cacheDir = home.filePath(QStringLiteral("cache")).toStdString();
    return QDir().mkpath(home.filePath(QStringLiteral("fonts"))) &&
           QFile::copy(QString::fromStdString(built.regular), QString::fromStdString(files.regular)) &&
           QFile::copy(QString::fromStdString(built.bold), QString::fromStdString(files.bold));
}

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

    // The font library's current configuration is given up at the end. The patterns of a rule
    // such as <rejectfont><pattern> hold their elements by an offset, not a pointer, so while the
    // configuration is alive at exit, LeakSanitizer takes their elements for leaked.
    void cleanupTestCase() { FcFini(); }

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

        const HeldConfig held = Hold(FcInitLoadConfigAndFonts());
        FcConfig* system = held.get();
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
            const Rendering ours = RenderingOf(own, request.family, request.pixelSize, request.weight);
            const Rendering theirs = RenderingOf(system, request.family, request.pixelSize, request.weight);
            if (request.weight == FC_WEIGHT_REGULAR && QByteArray(request.family) == "Liberation Sans") {
                // Not one of the program's two fonts: it may be drawn in another, but never fail.
                QVERIFY2(ours.file != QLatin1String("no match"), qPrintable(ours.settings));
                continue;
            }
            const QString asked = QStringLiteral("%1 %2 px weight %3: ")
                                             .arg(QLatin1String(request.family))
                                             .arg(request.pixelSize)
                                             .arg(request.weight);
            QVERIFY2(ours.file == theirs.file,
                     qPrintable(asked + QStringLiteral("the program takes %1, the system %2 (configure the "
                                                              "build again where a font package came since)")
                                                   .arg(ours.file, theirs.file)));
            QVERIFY2(ours.settings == theirs.settings,
                     qPrintable(asked + QStringLiteral("the program renders %1 as %2, the system %3 as %4")
                                                   .arg(ours.file, ours.settings, theirs.file, theirs.settings)));
            qInfo("%s%s", qPrintable(asked), qPrintable(ours.file));
        }
        if (!userConfig.isEmpty()) {
            QVERIFY2(RenderingOf(own, "DejaVu Sans", 13, FC_WEIGHT_REGULAR).settings.contains(QStringLiteral("rgba=%1").arg(FC_RGBA_BGR)),
                     "the user's settings are not in the own configuration");
        }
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
        QVERIFY(StepsAside(files));
    }

    // A font file that is empty or cut short while the cache of its folder still lists it: the
    // configuration steps aside, as for a missing file, instead of leaving the toolkit one font.
    void stepsAsideForADamagedFont_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("keptShare");
        QTest::addColumn<qint64>("removedBytes");
        QTest::newRow("DejaVu Sans empty") << false << 0.0 << qint64{0};
        QTest::newRow("DejaVu Sans cut to half") << false << 0.5 << qint64{0};
        QTest::newRow("DejaVu Sans short of its last 100 bytes") << false << 1.0 << qint64{100};
        QTest::newRow("Liberation Sans Bold empty") << true << 0.0 << qint64{0};
        QTest::newRow("Liberation Sans Bold cut to half") << true << 0.5 << qint64{0};
        QTest::newRow("Liberation Sans Bold short of its last 100 bytes") << true << 1.0 << qint64{100};
    }
    void stepsAsideForADamagedFont() {
        QFETCH(bool, bold);
        QFETCH(double, keptShare);
        QFETCH(qint64, removedBytes);
        const PrivateHome home;
        QVERIFY(home.isValid());
        const FontFiles built = BuiltFontFiles();
        FontFiles files;
        QVERIFY(CopyBuiltFonts(home, built, files));
        // The whole files load, and their folder's cache is written.
        QVERIFY(InstallOwnFontConfig(files));
        QVERIFY2(!QDir(QString::fromStdString(files.cacheDir)).isEmpty(QDir::Files), "no cache was written");

        const QString damaged = QString::fromStdString(bold ? files.bold : files.regular);
        QFile file(damaged);
        QVERIFY(file.resize(static_cast<qint64>(static_cast<double>(file.size()) * keptShare) - removedBytes));
        const HeldConfig cached = Hold(FcConfigCreate());
        QVERIFY(FcConfigParseAndLoadFromMemory(cached.get(),
                                               reinterpret_cast<const FcChar8*>(OwnFontConfigText(files).c_str()), FcTrue));
        QVERIFY(FcConfigBuildFonts(cached.get()));
        const QStringList listed = FilesOf(cached.get());
        QVERIFY2(listed.contains(damaged), "the cache no longer lists the damaged file");

        QVERIFY(StepsAside(files));
    }

    // Another face at the path of either file (a link turned elsewhere, a package that replaced
    // the file) is not taken for the program's own, though its tables are whole: the configuration
    // steps aside for the system's, which knows the face by its real names.
    void stepsAsideForAnotherFace_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("other");
        QTest::newRow("DejaVu Sans Mono as DejaVuSans.ttf") << false << QStringLiteral("DejaVuSansMono.ttf");
        QTest::newRow("DejaVu Sans Bold as DejaVuSans.ttf") << false << QStringLiteral("DejaVuSans-Bold.ttf");
        QTest::newRow("DejaVu Serif as DejaVuSans.ttf") << false << QStringLiteral("DejaVuSerif.ttf");
        QTest::newRow("Liberation Sans Regular as LiberationSans-Bold.ttf")
            << true << QStringLiteral("LiberationSans-Regular.ttf");
        QTest::newRow("Liberation Serif Bold as LiberationSans-Bold.ttf") << true << QStringLiteral("LiberationSerif-Bold.ttf");
        QTest::newRow("Liberation Mono Bold as LiberationSans-Bold.ttf") << true << QStringLiteral("LiberationMono-Bold.ttf");
    }
    void stepsAsideForAnotherFace() {
        QFETCH(bool, bold);
        QFETCH(QString, other);
        const PrivateHome home;
        QVERIFY(home.isValid());
        const FontFiles built = BuiltFontFiles();
        FontFiles files;
        QVERIFY(CopyBuiltFonts(home, built, files));
        const QString replaced = QString::fromStdString(bold ? built.bold : built.regular);
        const QString target = QString::fromStdString(bold ? files.bold : files.regular);
        const QString source = QFileInfo(replaced).dir().filePath(other);
        QVERIFY2(QFileInfo::exists(source), qPrintable(source + QStringLiteral(" is missing (scripts/install-deps)")));
        QVERIFY(QFile::remove(target));
        QVERIFY(QFile::copy(source, target));

        QVERIFY(StepsAside(files));
        // The same folder with the right faces is taken.
        QVERIFY(QFile::remove(target));
        QVERIFY(QFile::copy(replaced, target));
        QVERIFY(InstallOwnFontConfig(files));
    }

    // A rule of the user's or the administrator's configuration that rejects one of the two fonts,
    // by its file or by a pattern, is honoured: the configuration steps aside for the system's,
    // which honours it. A rule that rejects other fonts is no reason to.
    void honoursARejectedFont_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<bool>("stepsAside");
        const QByteArray file = "<selectfont><rejectfont><glob>REGULAR</glob></rejectfont></selectfont>";
        QTest::newRow("the user's fonts.conf rejects DejaVuSans.ttf") << QStringLiteral("user") << file << true;
        // An absolute glob: fontconfig 2.15 reads a relative one against the working folder.
        QTest::newRow("the user's fonts.conf rejects every LiberationSans-Bold.ttf")
            << QStringLiteral("user") << QByteArray("<selectfont><rejectfont><glob>/*/LiberationSans-Bold.ttf</glob>"
                                                    "</rejectfont></selectfont>")
            << true;
        QTest::newRow("the user's fonts.conf rejects DejaVu Sans by a pattern")
            << QStringLiteral("user")
            << QByteArray("<selectfont><rejectfont><pattern><patelt name=\"family\"><string>DejaVu Sans</string></patelt>"
                          "</pattern></rejectfont></selectfont>")
            << true;
        QTest::newRow("a file that the user's fonts.conf includes rejects the bold file")
            << QStringLiteral("included")
            << QByteArray("<selectfont><rejectfont><glob>BOLD</glob></rejectfont></selectfont>") << true;
        QTest::newRow("local.conf rejects DejaVuSans.ttf") << QStringLiteral("local") << file << true;
        QTest::newRow("the user's fonts.conf rejects other fonts")
            << QStringLiteral("user")
            << QByteArray("<selectfont><rejectfont><glob>*Mono*</glob><pattern><patelt name=\"family\"><string>DejaVu "
                          "Serif</string></patelt></pattern></rejectfont></selectfont>")
            << false;
    }
    void honoursARejectedFont() {
        QFETCH(QString, where);
        QFETCH(QByteArray, rule);
        QFETCH(bool, stepsAside);
        const PrivateHome home;
        QVERIFY(home.isValid());
        FontFiles files = BuiltFontFiles();
        const QByteArray rules =
            FontConfigFile(rule.replace("REGULAR", files.regular.c_str()).replace("BOLD", files.bold.c_str()));
        const QString userConfig = home.filePath(QStringLiteral(".config/fontconfig/fonts.conf"));
        if (where == QLatin1String("user")) {
            QVERIFY(WriteFile(userConfig, rules));
        } else if (where == QLatin1String("included")) {
            const QString included = home.filePath(QStringLiteral("rules.conf"));
            QVERIFY(WriteFile(included, rules));
            QVERIFY(WriteFile(userConfig, FontConfigFile("<include>" + included.toUtf8() + "</include>")));
        } else {
            // A configuration folder of the test's own whose conf.d reads the administrator's file.
            files.configDir = home.filePath(QStringLiteral("etc/fonts")).toStdString();
            const QString local = home.filePath(QStringLiteral("etc/fonts/local.conf"));
            QVERIFY(WriteFile(local, rules));
            QVERIFY(WriteFile(home.filePath(QStringLiteral("etc/fonts/conf.d/51-local.conf")),
                              FontConfigFile("<include ignore_missing=\"yes\">" + local.toUtf8() + "</include>")));
        }
        if (where != QLatin1String("local")) {
            // The system's configuration honours the rule.
            const HeldConfig system = Hold(FcInitLoadConfigAndFonts());
            QVERIFY(system != nullptr);
            const QStringList listed = FilesOf(system.get());
            QCOMPARE(!(listed.contains(QString::fromStdString(files.regular)) &&
                       listed.contains(QString::fromStdString(files.bold))),
                     stepsAside);
        }

        QCOMPARE(StepsAside(files), stepsAside);
    }
};

QTEST_APPLESS_MAIN(FontConfigTest)
#include "platform_font_config_test.moc"
