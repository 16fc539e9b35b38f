#pragma once

// The layer's text is ISO-8859-1; the desktop's (typed text, the clipboard) is UTF-8.

#include <string>
#include <string_view>

namespace display {

// The Latin-1 characters of UTF-8 text; characters beyond it and broken sequences are dropped.
std::string latin1FromUtf8(std::string_view utf8);
std::string utf8FromLatin1(std::string_view latin1);

} // namespace display
