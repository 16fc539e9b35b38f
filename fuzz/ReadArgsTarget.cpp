// The argument templates over any template and command line: the first line of the input is the
// template, the rest the command line, split as the shell splits it. A template read gives one
// slot per item, each holding what its item takes.

#include "fuzz/FuzzSupport.h"

#include "platform/ReadArgs.h"

#include <algorithm>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = std::min(input.find('\n'), input.size());
    const std::string templ = input.substr(0, end);
    const auto arguments = platform::splitArguments(end < input.size() ? input.substr(end + 1) : std::string());

    const auto slots = platform::readArgs(templ, arguments);
    if (slots) {
        const size_t items = templ.empty() ? 0 : std::count(templ.begin(), templ.end(), ',') + 1;
        fuzz::require(slots->size() == items, "one slot per template item");
        const auto given = std::count_if(slots->begin(), slots->end(), [](const platform::ArgSlot& slot) {
            return !std::holds_alternative<std::monostate>(slot);
        });
        fuzz::require(static_cast<size_t>(given) <= arguments.size(), "no more slots given than arguments");
    }
    for (const auto& argument : arguments)
        platform::findArg(templ, argument);
    return 0;
}
