#pragma once

// The requesters' file patterns: "#?" stands for any text, "?" for one character, and every
// other character for itself; letters match without case (Latin-1).

#include <string_view>

namespace ui {

bool matchPattern(std::string_view pattern, std::string_view name) noexcept;

} // namespace ui
