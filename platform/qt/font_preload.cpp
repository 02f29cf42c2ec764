/*
 * Runs FcInit on a worker thread that Wait joins; without TAGWENDER_FONTCONFIG no thread starts.
 */
#include "platform/qt/font_preload.h"

#include "platform/qt/startup_trace.h"

#ifdef TAGWENDER_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform::detail {

FontPreload::FontPreload() {
#ifdef TAGWENDER_FONTCONFIG
    thread_ = std::thread([] {
        trace::Mark("fonts: start");
        FcInit();
        trace::Mark("fonts: loaded");
    });
#endif
}

void FontPreload::Wait() {
    // False once joined, so the destructor can call Wait again.
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace platform::detail
