/*
 * Loads option lines from a text file and reads their values. loadToolTypes gives the lines,
 * findToolType picks a value out of them, and matchToolValue or strToLong interprets such a value.
 * Nothing is kept between calls.
 */
#include "ToolTypes.h"

#include "DosError.h"
#include "ReadArgs.h"
#include "TextFile.h"

#include <cctype>

namespace platform {

std::optional<std::vector<std::string>> loadToolTypes(const std::string& path)
{
    const auto text = readTextFile(path, MAX_TOOL_TYPES_SIZE);
    if (!text) {
        setIoErr(ERROR_OBJECT_NOT_FOUND);
        return std::nullopt;
    }
    return textLines(*text);
}

std::optional<std::string> findToolType(const std::vector<std::string>& toolTypes, const std::string& name)
{
    for (const auto& toolType : toolTypes) {
        const auto equals = toolType.find('=');
        // Without '=', equals is npos and substr takes the whole line as the name.
        if (sameOptionName(std::string_view(toolType).substr(0, equals), name))
            return equals == std::string::npos ? std::string() : toolType.substr(equals + 1);
    }
    return std::nullopt;
}

bool matchToolValue(const std::string& value, const std::string& word)
{
    size_t start = 0;
    for (;;) {
        const auto bar = value.find('|', start);
        // At the last alternative bar is npos, and substr cuts the huge count to what is left; in
        // "ON|OFF" the second one starts at 3.
        if (sameOptionName(std::string_view(value).substr(start, bar - start), word))
            return true;
        if (bar == std::string::npos)
            return false;
        start = bar + 1;
    }
}

std::optional<int32_t> strToLong(const std::string& text)
{
    size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
    const bool negative = position < text.size() && text[position] == '-';
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        ++position;
    int64_t value = 0;
    const size_t firstDigit = position;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])); ++position) {
        value = value * 10 + (text[position] - '0');
        // Stopping past 2147483648 keeps value from overflowing however many digits follow, yet
        // lets "-2147483648" through; without the minus that number is refused below.
        if (value > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    if (position == firstDigit)
        return std::nullopt;
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace platform
