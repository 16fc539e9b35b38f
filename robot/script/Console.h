#pragma once

#include <string_view>

namespace robot {

// One line on standard output, which whoever started the robot reads as it comes.
void printLine(std::string_view text);
// One line on standard error.
void printErrorLine(std::string_view text);

} // namespace robot
