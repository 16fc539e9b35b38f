/*
 * Feeds the shell's argument parser with words from either a given text or the process's own
 * command line, plus a callback that lets it notice Ctrl-C.
 */
#include "ArgParser.h"

#include "platform/ReadArgs.h"
#include "platform/Signals.h"
#include "platform/Wait.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace robot {

namespace {

// The arguments after the program's name, as the system started it.
std::vector<std::string> commandLine()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    // Each argument ends in a null byte: "robot\0a.lua\0" gives robot and a.lua, and an empty
    // argument is kept as an empty string.
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    // An unreadable file leaves the list empty, and erasing the first element of an empty vector
    // is undefined.
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    return arguments;
}

std::vector<std::string> argumentsOf(const std::string& text)
{
    return text.empty() ? commandLine() : platform::splitArguments(text);
}

// Looks without sleeping whether Ctrl-C has arrived, and takes it.
bool takeBreak()
{
    // The mask goes in as the signals to look for and comes back as those that arrived.
    platform::DescriptorSet none;
    uint32_t signals = platform::CTRL_C_MASK;
    platform::waitSelect(none, std::chrono::milliseconds(0), signals);
    return (signals & platform::CTRL_C_MASK) != 0;
}

} // namespace

ArgParser::ArgParser(const std::string& templ)
    : ArgParser(templ, std::string())
{
}

ArgParser::ArgParser(const std::string& templ, const std::string& text)
    : ShellArgParser(templ, argumentsOf(text), takeBreak)
{
}

} // namespace robot
