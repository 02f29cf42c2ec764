#include "platform/qt/font_config.h"

#include "platform/qt/startup_trace.h"

#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform::detail {

FontFiles BuiltFontFiles() {
    return {TAGWENDER_FONT_REGULAR, TAGWENDER_FONT_BOLD, TAGWENDER_FONTCONFIG_DIR, TAGWENDER_FONTCONFIG_CACHEDIR};
}

namespace {

std::string FolderOf(const std::string& file) {
    const auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// text with the characters that XML gives a meaning of their own written as references.
std::string XmlText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Globs that reject every entry of folder but the two files: its other fonts, and everything in
// its subfolders. (The font library's globs know '*' and '?' only, and no escapes; a name holding
// either can at worst reject one of the two files too, and the configuration then steps aside.)
std::vector<std::string> OtherEntries(const std::string& folder, const FontFiles& files) {
    std::vector<std::string> globs;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return globs;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        const std::string path = folder + "/" + std::string(name);
        if (name == "." || name == ".." || path == files.regular || path == files.bold) {
            continue;
        }
        globs.push_back(path);
        if (entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            globs.push_back(path + "/*");
        }
    }
    closedir(dir);
    std::sort(globs.begin(), globs.end());
    return globs;
}

// The files of the system's conf.d that set how glyphs are rendered (hinting, antialiasing,
// subpixel order and filter, the unhinting of small sizes, synthetic bold and oblique), and the
// two that read the administrator's local.conf and the user's own configuration, in the folder's
// order. The rules that choose fonts (aliases, fallbacks, families) are left out: there are two.
std::vector<std::string> RenderingRules(const std::string& configDir) {
    static constexpr std::string_view kinds[] = {"10-", "11-", "20-unhint-", "50-user.conf", "51-local.conf",
                                                 "90-synthetic.conf"};
    std::vector<std::string> rules;
    const std::string folder = configDir + "/conf.d";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return rules;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        const bool rendering = std::any_of(std::begin(kinds), std::end(kinds), [name](std::string_view kind) {
            return kind.back() == '-' ? name.starts_with(kind) : name == kind;
        });
        if (rendering && name.ends_with(".conf")) {
            rules.push_back(folder + "/" + std::string(name));
        }
    }
    closedir(dir);
    std::sort(rules.begin(), rules.end());
    return rules;
}

// The big-endian 32-bit number that starts at at.
std::uint32_t Read32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The family and style that a face of each of the two files must name, as the font library
// reads them: where another face lies at the path that the build found (a package that replaced
// the file, a link turned elsewhere), the program does not take it for its own.
constexpr std::string_view regularFamily = "DejaVu Sans";
constexpr std::string_view regularStyle = "Book";
constexpr std::string_view boldFamily = "Liberation Sans";
constexpr std::string_view boldStyle = "Bold";

// Where the table directory of a font file says a table lies.
struct TableSpan {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Whether every table that the directory of the open font file fd lists for its first face lies
// within the file, and its header table is one (it starts with the format's magic number); names
// is set to where its naming table lies (length 0 where it has none). A file cut short loses the
// tables at its end, which the font library drops without a word, so that the face or its glyphs
// fail to load later even where fontconfig still reads its name. Reading the directory is all it
// takes: scanning the whole face, as fontconfig's own query does, would cost several million
// instructions at every start.
bool TablesComplete(int fd, TableSpan& names) {
    struct stat about {};
    unsigned char header[12];
    if (fstat(fd, &about) != 0 || pread(fd, header, sizeof header, 0) != sizeof header) {
        return false;
    }
    const auto size = static_cast<std::uint64_t>(about.st_size);
    std::uint64_t start = 0;
    if (std::memcmp(header, "ttcf", 4) == 0) {
        // A collection: its first face's directory, at the offset that follows the header.
        unsigned char first[4];
        if (pread(fd, first, sizeof first, sizeof header) != sizeof first) {
            return false;
        }
        start = Read32(first);
        if (start + sizeof header > size || pread(fd, header, sizeof header, static_cast<off_t>(start)) != sizeof header) {
            return false;
        }
    }
    const std::size_t count = (std::size_t{header[4]} << 8) | header[5];
    std::vector<unsigned char> tables(16 * count);
    if (count == 0 || pread(fd, tables.data(), tables.size(), static_cast<off_t>(start + sizeof header)) !=
                          static_cast<ssize_t>(tables.size())) {
        return false;
    }
    bool headerTable = false;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = &tables[16 * i];
        const std::uint64_t offset = Read32(entry + 8);
        if (offset + Read32(entry + 12) > size) {
            return false;
        }
        if (std::memcmp(entry, "head", 4) == 0) {
            unsigned char magic[4];
            headerTable = Read32(entry + 12) >= 16 &&
                          pread(fd, magic, sizeof magic, static_cast<off_t>(offset + 12)) == sizeof magic &&
                          Read32(magic) == 0x5F0F3CF5;
        } else if (std::memcmp(entry, "name", 4) == 0) {
            names = {offset, Read32(entry + 12)};
        }
    }
    return headerTable;
}

// The big-endian 16-bit number that starts at at.
std::uint16_t Read16(const unsigned char* at) {
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

// Whether the naming table table names the family family and the style style (name ids 1 and 2)
// in one of its records for Windows (UTF-16, compared character by character with the ASCII of
// the wanted names) or for the Macintosh (single bytes). Records that point outside the table are
// passed over.
bool NamesFace(const std::vector<unsigned char>& table, std::string_view family, std::string_view style) {
    if (table.size() < 6) {
        return false;
    }
    const std::size_t count = Read16(&table[2]);
    const std::size_t strings = Read16(&table[4]);
    bool familyNamed = false;
    bool styleNamed = false;
    for (std::size_t i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
        const unsigned char* record = &table[6 + 12 * i];
        const std::uint16_t platform = Read16(record);
        const std::uint16_t id = Read16(record + 6);
        const std::size_t length = Read16(record + 8);
        const std::size_t at = strings + Read16(record + 10);
        if ((id != 1 && id != 2) || at + length > table.size()) {
            continue;
        }
        const std::string_view wanted = id == 1 ? family : style;
        const std::size_t width = platform == 3 || platform == 0 ? 2 : platform == 1 ? 1 : 0;
        if (width == 0 || length != wanted.size() * width) {
            continue;
        }
        bool same = true;
        for (std::size_t c = 0; c < wanted.size() && same; ++c) {
            const std::size_t code = width == 2 ? Read16(&table[at + 2 * c]) : table[at + c];
            same = code == static_cast<unsigned char>(wanted[c]);
        }
        (id == 1 ? familyNamed : styleNamed) |= same;
    }
    return familyNamed && styleNamed;
}

// Whether file holds a face that loads and is the face wanted: a font file with every table whole,
// a real header table, and a naming table that names family and style.
bool FaceLoads(const std::string& file, std::string_view family, std::string_view style) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    TableSpan names;
    bool loads = TablesComplete(fd, names);
    if (loads) {
        // The table lies within the file (TablesComplete); a naming table is a few kilobytes.
        std::vector<unsigned char> table(static_cast<std::size_t>(std::min<std::uint64_t>(names.length, 1 << 20)));
        loads = !table.empty() &&
                pread(fd, table.data(), table.size(), static_cast<off_t>(names.offset)) == static_cast<ssize_t>(table.size()) &&
                NamesFace(table, family, style);
    }
    close(fd);
    return loads;
}

bool UserChoseConfig() {
    return std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr ||
           std::getenv("FONTCONFIG_SYSROOT") != nullptr;
}

// Whether the configuration's fonts are exactly the two files.
bool HoldsJustTheTwo(FcConfig* config, const FontFiles& files) {
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (fonts == nullptr) {
        return false;
    }
    bool regular = false;
    bool bold = false;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            return false;
        }
        const char* name = reinterpret_cast<const char*>(file);
        if (files.regular == name) {
            regular = true;
        } else if (files.bold == name) {
            bold = true;
        } else {
            return false;
        }
    }
    return regular && bold;
}

} // namespace

std::string OwnFontConfigText(const FontFiles& files) {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    std::vector<std::string> folders{FolderOf(files.regular), FolderOf(files.bold)};
    if (folders[0] == folders[1]) {
        folders.pop_back();
    }
    for (const std::string& folder : folders) {
        text += "  <dir>" + XmlText(folder) + "</dir>\n";
    }
    text += "  <cachedir>" + XmlText(files.cacheDir) + "</cachedir>\n"
            "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
            "  <cachedir>~/.fontconfig</cachedir>\n";
    // Every other font of the folders is rejected by name, and none of the two is accepted: an
    // accepted font would be kept against a rule of the administrator or the user that rejects it.
    text += "  <selectfont>\n    <rejectfont>\n";
    for (const std::string& folder : folders) {
        for (const std::string& glob : OtherEntries(folder, files)) {
            text += "      <glob>" + XmlText(glob) + "</glob>\n";
        }
    }
    text += "    </rejectfont>\n  </selectfont>\n";
    for (const std::string& rule : RenderingRules(files.configDir)) {
        text += "  <include ignore_missing=\"yes\">" + XmlText(rule) + "</include>\n";
    }
    text += "</fontconfig>\n";
    return text;
}

bool InstallOwnFontConfig(const FontFiles& files) {
    if (UserChoseConfig() || !FaceLoads(files.regular, regularFamily, regularStyle) ||
        !FaceLoads(files.bold, boldFamily, boldStyle)) {
        return false;
    }
    const std::string text = OwnFontConfigText(files);
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return false;
    }
    const bool built = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse) &&
                       FcConfigBuildFonts(config) && HoldsJustTheTwo(config, files);
    // The library keeps a reference of its own to its current configuration.
    const bool installed = built && FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return installed;
}

FontConfiguration::FontConfiguration() {
    // The toolkit reads no font before its application object exists, so the work can run beside
    // the connection to the window system.
    thread_ = std::thread([] {
        trace::Mark("fonts: start");
        if (InstallOwnFontConfig(BuiltFontFiles())) {
            trace::Mark("fonts: own configuration");
            return;
        }
        FcInit();
        trace::Mark("fonts: system configuration loaded");
    });
}

void FontConfiguration::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace platform::detail
