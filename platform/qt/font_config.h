// The font configuration the program runs with.
//
// Every text the program shows is fixed, and is drawn in one of two fonts (DejaVu Sans and
// Liberation Sans Bold), both of which cover every character of those texts. So, where both font
// files that the build found are there and hold a face that loads, the program hands the font
// library a small configuration of its own, built in memory: the folders of the two files with
// every other font in them left out, the system's font caches, and the desktop's rendering
// settings (the hinting, antialiasing, subpixel and synthetic-style rules of the system's
// configuration folder, its local.conf and the user's own fonts.conf). Text then looks as it does
// in the desktop's other programs, while the toolkit lists two fonts instead of every font of the
// system. Where either file is missing, damaged or holds another face, where the administrator's or the user's
// configuration rejects either font, or where the user has chosen a font configuration
// (FONTCONFIG_FILE, FONTCONFIG_PATH or FONTCONFIG_SYSROOT set), it steps aside: the system's
// configuration is loaded as the toolkit would load it. Either is done on a thread of its own
// while the toolkit connects to the window system (unix/font_config_fontconfig.cpp).
//
// On Windows (windows/font_config_win32.cpp) the class loads the two font files that ship in the
// folder "fonts" beside the program into the toolkit's own fonts instead, in Wait; on a system with
// neither (stubs/font_config_none.cpp) it does nothing. The rest of this header is built with
// fontconfig only.
#pragma once

#include <string>
#include <thread>

namespace platform::detail {

// The two font files, the system's configuration folder and its font cache folder as the build
// found them; empty strings where it found none.
struct FontFiles {
    std::string regular;
    std::string bold;
    std::string configDir;
    std::string cacheDir;
};
FontFiles BuiltFontFiles();

// The text of the program's own configuration for files: the two files' folders with every other
// entry of them rejected, the caches (files.cacheDir first), and the rendering rules of
// files.configDir.
std::string OwnFontConfigText(const FontFiles& files);

// Makes the program's own configuration for files the font library's current one. Returns false,
// and changes nothing, where either file is missing, holds no face that loads or holds another
// face than the one wanted of it (DejaVu Sans Book, Liberation Sans Bold), the user has
// chosen a configuration, or the configuration does not hold exactly the two fonts (as where a
// rule of the administrator or the user rejects one).
bool InstallOwnFontConfig(const FontFiles& files);

class FontConfiguration {
public:
    // Starts installing the program's own configuration, or loading the system's, in the
    // background. Call it before the toolkit's application object is created.
    FontConfiguration();
    FontConfiguration(const FontConfiguration&) = delete;
    FontConfiguration& operator=(const FontConfiguration&) = delete;
    ~FontConfiguration() { Wait(); }
    // Waits until the configuration is loaded; call it before the first text is measured, so
    // that the toolkit never loads a second copy while the first is still being built.
    void Wait();

private:
    // With fontconfig: installs the program's configuration, or loads the system's.
    std::thread thread_;
};

} // namespace platform::detail
