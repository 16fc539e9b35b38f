/*
 * Expands a template in one pass from left to right: formatString copies plain characters and
 * hands each '%' to parseConversion, whose result picks an argument. fieldText turns that argument
 * into text and appendPadded brings it to the width. The parsers move the cursor only over what
 * they accept, so a failed conversion can be written out as plain text.
 */
#include "FormatString.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform {

namespace {

// The defaults describe a bare conversion. An absent limit differs from a limit of 0, which cuts a
// text to nothing.
struct Conversion {
    std::optional<size_t> position;
    bool left = false;
    bool zeros = false;
    size_t width = 0;
    std::optional<size_t> limit;
    char type = 0;
};

// Reads decimal digits at the cursor, saturating at max; nullopt when there are none.
std::optional<size_t> readCount(const std::string& text, size_t& cursor, size_t max)
{
    if (cursor >= text.size() || !std::isdigit(static_cast<unsigned char>(text[cursor])))
        return std::nullopt;
    size_t value = 0;
    // Capping at every digit keeps the product small, so a long run of digits cannot overflow:
    // "99999" ends as 1024 when max is 1024.
    for (; cursor < text.size() && std::isdigit(static_cast<unsigned char>(text[cursor])); ++cursor)
        value = std::min(max, value * 10 + static_cast<size_t>(text[cursor] - '0'));
    return value;
}

void readPosition(const std::string& text, size_t& cursor, Conversion& conversion)
{
    size_t probe = cursor;
    const auto number = readCount(text, probe, MAX_FORMAT_WIDTH);
    // Digits without a '$' are a width, so the cursor stays put for them to be read again: "%20d"
    // has no position, "%2$d" has position 2. Zero is refused because the index is the position
    // less one.
    if (number && *number > 0 && probe < text.size() && text[probe] == '$') {
        conversion.position = *number;
        cursor = probe + 1;
    }
}

// Parses the conversion that starts after a '%' at cursor; on success cursor moves past it.
std::optional<Conversion> parseConversion(const std::string& text, size_t& cursor)
{
    Conversion conversion;
    readPosition(text, cursor, conversion);
    // Takes the flags in either order. The leading 0 of "%08d" is consumed here, which leaves 8 as
    // the width.
    for (; cursor < text.size() && (text[cursor] == '-' || text[cursor] == '0'); ++cursor)
        (text[cursor] == '-' ? conversion.left : conversion.zeros) = true;
    conversion.width = readCount(text, cursor, MAX_FORMAT_WIDTH).value_or(0);
    if (cursor < text.size() && text[cursor] == '.') {
        ++cursor;
        // A '.' without digits means limit 0, so "%.s" writes no text.
        conversion.limit = readCount(text, cursor, MAX_FORMAT_WIDTH).value_or(0);
    }
    if (cursor < text.size() && (text[cursor] == 'l' || text[cursor] == 'L'))
        ++cursor;
    if (cursor >= text.size() || std::string_view("sdDuUxXc").find(text[cursor]) == std::string_view::npos)
        return std::nullopt;
    conversion.type = text[cursor++];
    return conversion;
}

// A number under s, d or D comes out as signed decimal. For -1, u gives 4294967295 and x gives
// ffffffff.
std::string numberText(int64_t value, char type)
{
    // Unsigned conversions show a negative value as the 32-bit word it was.
    const uint64_t word = value < 0 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
    switch (type) {
    case 'u': case 'U': return std::to_string(word);
    case 'x': case 'X': {
        static constexpr char DIGITS[] = "0123456789abcdef";
        std::string text;
        // Digits come lowest first and go in at the front; the test for empty text makes zero give
        // "0".
        for (uint64_t rest = word; text.empty() || rest != 0; rest /= 16)
            text.insert(text.begin(), static_cast<char>(type == 'X' ? std::toupper(DIGITS[rest % 16]) : DIGITS[rest % 16]));
        return text;
    }
    case 'c': return std::string(1, static_cast<char>(value & 0xff));
    default: return std::to_string(value);
    }
}

std::string fieldText(const FormatArgument* argument, const Conversion& conversion)
{
    if (!argument)
        return {};
    // The limit is not applied to numbers: "%.2d" with 12345 writes all five digits.
    if (const auto* number = std::get_if<int64_t>(argument))
        return numberText(*number, conversion.type);
    const auto& text = std::get<std::string>(*argument);
    if (conversion.type == 'c')
        return text.substr(0, 1);
    return conversion.limit ? text.substr(0, *conversion.limit) : text;
}

void appendPadded(std::string text, const Conversion& conversion, bool isNumber, std::string& output)
{
    if (text.size() >= conversion.width) {
        output += text;
        return;
    }
    const size_t padding = conversion.width - text.size();
    if (conversion.left)
        output += text + std::string(padding, ' ');
    else if (conversion.zeros && isNumber) {
        // Zeros go between the sign and the digits: -42 in a zero-filled width of 6 becomes
        // "-00042".
        const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        output += text.substr(0, sign) + std::string(padding, '0') + text.substr(sign);
    } else
        output += std::string(padding, ' ') + text;
}

} // namespace

void formatString(const std::string& templ, const std::vector<FormatArgument>& arguments, std::string& output)
{
    size_t nextArgument = 0;
    for (size_t cursor = 0; cursor < templ.size();) {
        const char c = templ[cursor++];
        if (c != '%') {
            output += c;
            continue;
        }
        if (cursor < templ.size() && templ[cursor] == '%') {
            output += '%';
            ++cursor;
            continue;
        }
        const size_t start = cursor;
        const auto conversion = parseConversion(templ, cursor);
        if (!conversion) {
            output += '%';
            cursor = start;
            continue;
        }
        const size_t index = conversion->position ? *conversion->position - 1 : nextArgument;
        // Plain conversions go on from the last one used, even a positioned one: "%2$s %s" takes
        // arguments 2 and 3.
        nextArgument = index + 1;
        const FormatArgument* argument = index < arguments.size() ? &arguments[index] : nullptr;
        const bool isNumber = argument && std::holds_alternative<int64_t>(*argument) && conversion->type != 'c';
        appendPadded(fieldText(argument, *conversion), *conversion, isNumber, output);
    }
}

} // namespace platform
