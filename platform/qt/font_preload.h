// Loads the system's font configuration on a thread of its own while the toolkit connects to the
// window system, so that the first text the program measures does not wait for it.
//
// It reads the same configuration the toolkit would (the desktop's fonts, fallbacks and rules all
// stay in force); it only moves the work earlier and off the main thread. Where the font library
// is not the system's font configuration, it does nothing. The font configuration library is
// safe to initialise from any thread, and a second initialisation returns at once.
#pragma once

#include <thread>

namespace platform::detail {

class FontPreload {
public:
    // Starts loading the font configuration in the background.
    FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;
    // Waits until the configuration is loaded.
    ~FontPreload() { Wait(); }
    // Waits until the configuration is loaded; call it before the first text is measured, so
    // that the toolkit never loads a second copy while the first is still being built.
    void Wait();

private:
    std::thread thread_;
};

} // namespace platform::detail
