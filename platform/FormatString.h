#pragma once

// The locale's formatter: a template with conversions, filled from typed arguments.
//
// A conversion is %[position$][flags][width][.limit][l|L]type:
//   position  1-based argument to use; the next plain conversion takes the one after it
//   flags     '-' pads on the right, '0' pads numbers with zeros
//   width     minimum width, at most MAX_FORMAT_WIDTH; limit: at most this many characters of a text
//   type      s text, d or D signed, u or U unsigned, x or X hexadecimal, c one character, % itself
// The l and L length marks are accepted and ignored (the arguments carry their kind).
//
// Templates may come from a translated catalog, so no template can read past the arguments: a
// conversion without an argument writes an empty field; a number meets %s as its decimal text
// and a text meets a numeric conversion as itself; anything else after '%' is written as it
// stands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A number (signed or unsigned 32-bit values both fit) or a text.
using FormatArgument = std::variant<int64_t, std::string>;

constexpr size_t MAX_FORMAT_WIDTH = 1024;

// Appends the template, filled from the arguments, to output.
void formatString(const std::string& templ, const std::vector<FormatArgument>& arguments, std::string& output);

} // namespace platform
