#include "platform/qt/font_config.h"

namespace platform::detail {

// A system with neither fontconfig nor fonts of its own to load: the toolkit takes the system's
// fonts as it finds them, and nothing is waited for.
FontConfiguration::FontConfiguration() = default;

void FontConfiguration::Wait() {}

} // namespace platform::detail
