#pragma once

// The shell's argument parser: arguments (argv, or a command line split by splitArguments) read
// against a template of comma-separated items such as "LANGUAGE/K", "SCRIPT/A" or
// "SERVER/S,VIEW/S". An item is a name with optional aliases ("L=LANGUAGE/K") and modifiers:
// /A the item is required, /K it is given only after its keyword, /S it is a switch (keyword
// alone), /N its value is a signed 32-bit number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// What one item received: nothing, its text, its number (/N) or true (a switch that was given).
using ArgSlot = std::variant<std::monostate, std::string, int32_t, bool>;
using ArgSlots = std::vector<ArgSlot>;

// A template holds at most this many items.
constexpr size_t MAX_ARG_ITEMS = 100;

// One slot per template item, in template order. An argument that names an item (in any case,
// or as NAME=value) gives that item; any other fills the first free item that is neither /K nor
// /S. On failure returns nullopt and sets the DOS error: ERROR_BAD_TEMPLATE,
// ERROR_KEY_NEEDS_ARG (keyword without value), ERROR_BAD_NUMBER, ERROR_TOO_MANY_ARGS (an
// argument no item takes, an item given twice), ERROR_REQUIRED_ARG_MISSING.
std::optional<ArgSlots> readArgs(const std::string& templ, const std::vector<std::string>& arguments);

// The index of the item that the keyword names (in any case), or -1 when none does or the
// template is bad.
int32_t findArg(const std::string& templ, const std::string& keyword);

// True when two option names are the same but for case (templates and tool types alike).
bool sameOptionName(std::string_view a, std::string_view b);

// Splits a command line into arguments: blanks separate them; an argument that starts with a
// double quote runs to the next unescaped one (or the end), and inside it *" is a quote, *N a
// line feed, *E an escape character and ** a star.
std::vector<std::string> splitArguments(const std::string& commandLine);

} // namespace platform
