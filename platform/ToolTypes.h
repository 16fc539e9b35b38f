#pragma once

// Tool types: option lines "NAME=value" (or a bare "NAME") as an icon carries them. Here they
// come from a text file, one per line, in ISO-8859-1.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Tool-type files larger than this are refused.
constexpr size_t MAX_TOOL_TYPES_SIZE = 64 * 1024;

// The lines of the file, or nullopt with the DOS error set to ERROR_OBJECT_NOT_FOUND when it
// cannot be read or is too large.
std::optional<std::vector<std::string>> loadToolTypes(const std::string& path);

// The value of the first tool type named name (in any case): the text after '=', or "" for a
// bare name; nullopt when there is none.
std::optional<std::string> findToolType(const std::vector<std::string>& toolTypes, const std::string& name);

// True when one of the '|'-separated alternatives of value is word (in any case).
bool matchToolValue(const std::string& value, const std::string& word);

// The number at the start of text (blanks, a sign, decimal digits), or nullopt when there are no
// digits or the number does not fit in 32 bits.
std::optional<int32_t> strToLong(const std::string& text);

} // namespace platform
