#pragma once

#include "foundation/args/ArgParser.h"

#include <string>

namespace robot {

// The robot's start-up arguments against a template (the robot's is "SCRIPT/A"): the shell's
// parser, reading the program's own command line or a given argument text, and failing with
// ERROR_BREAK when Ctrl-C is pending (which it takes).
class ArgParser : public ShellArgParser {
public:
    // Reads the arguments the program was started with.
    explicit ArgParser(const std::string& templ);
    // Reads the text as a command line, never prompting; an empty text reads the program's
    // arguments as above.
    ArgParser(const std::string& templ, const std::string& text);
};

} // namespace robot
