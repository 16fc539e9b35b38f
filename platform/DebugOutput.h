#pragma once

#include <string>

namespace platform {

// Writes one line of debug output to standard error, ending it with a line feed when the text
// has none.
void debugPrint(const std::string& text);

} // namespace platform
