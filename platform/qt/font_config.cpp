#include "platform/qt/font_config.h"

#include "platform/qt/startup_trace.h"

#ifdef TAGWENDER_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>
#endif

namespace platform::detail {

FontFiles BuiltFontFiles() {
#ifdef TAGWENDER_FONTCONFIG
    return {TAGWENDER_FONT_REGULAR, TAGWENDER_FONT_BOLD, TAGWENDER_FONTCONFIG_DIR};
#else
    return {};
#endif
}

#ifdef TAGWENDER_FONTCONFIG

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

// text with the characters that a glob pattern gives a meaning of their own escaped.
std::string GlobText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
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

bool Readable(const std::string& file) {
    return !file.empty() && access(file.c_str(), R_OK) == 0;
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
    text += "  <cachedir>" + XmlText(TAGWENDER_FONTCONFIG_CACHEDIR) + "</cachedir>\n"
            "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
            "  <cachedir>~/.fontconfig</cachedir>\n"
            "  <selectfont>\n"
            "    <acceptfont><glob>" + XmlText(GlobText(files.regular)) + "</glob><glob>" +
            XmlText(GlobText(files.bold)) + "</glob></acceptfont>\n"
            "    <rejectfont><glob>*</glob></rejectfont>\n"
            "  </selectfont>\n";
    for (const std::string& rule : RenderingRules(files.configDir)) {
        text += "  <include ignore_missing=\"yes\">" + XmlText(rule) + "</include>\n";
    }
    text += "</fontconfig>\n";
    return text;
}

bool InstallOwnFontConfig(const FontFiles& files) {
    if (UserChoseConfig() || !Readable(files.regular) || !Readable(files.bold)) {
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
    thread_ = std::thread([this] {
        trace::Mark("fonts: start");
        if (InstallOwnFontConfig(BuiltFontFiles())) {
            source_ = FontSource::Own;
            trace::Mark("fonts: own configuration");
            return;
        }
        source_ = FontSource::System;
        FcInit();
        trace::Mark("fonts: system configuration loaded");
    });
}

#else

std::string OwnFontConfigText(const FontFiles&) {
    return {};
}

bool InstallOwnFontConfig(const FontFiles&) {
    return false;
}

FontConfiguration::FontConfiguration() = default;

#endif

void FontConfiguration::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace platform::detail
