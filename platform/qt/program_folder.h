// Where the running program lies, for what ships beside it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The full path of the file called name in the folder of the running program's executable, as the
// system spells paths (with backslashes on Windows), in UTF-8. The file need not exist. Valid once
// the application object exists.
std::string FileBesideProgram(std::string_view name);

} // namespace platform
