/*
 * Arguments are matched against a template in two stages: parseTemplate turns the text into items,
 * then ArgumentReader walks the arguments once and fills one slot per item. The first error stops
 * the walk, and readArgs passes it to setIoErr. findArg uses the same parser, so its index fits
 * the slots readArgs returns. splitArguments prepares a command line for readArgs; it drops the
 * enclosing quotes, so a quoted word can still match a keyword.
 */
#include "ReadArgs.h"

#include "DosError.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

// One parsed item: "L=LANGUAGE/K" gives the names L and LANGUAGE with keyword set.
struct TemplateItem {
    std::vector<std::string> names;
    bool required = false;
    bool keyword = false;
    bool isSwitch = false;
    bool number = false;
};

// Empty parts are kept: "A,,B" gives three parts and an empty text gives one. The result is
// therefore never empty, and parseItem can rely on parts[0].
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Refusing empty names is what makes templates such as "A,,B" or "/A" bad.
bool validName(const std::string& name)
{
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '"';
    });
}

bool applyModifier(TemplateItem& item, const std::string& modifier)
{
    // "NAME/" yields an empty modifier and is refused here, as is anything longer than one letter.
    if (modifier.size() != 1)
        return false;
    switch (std::toupper(static_cast<unsigned char>(modifier[0]))) {
    case 'A': item.required = true; return true;
    case 'K': item.keyword = true; return true;
    case 'S': item.isSwitch = true; return true;
    case 'N': item.number = true; return true;
    default: return false;
    }
}

std::optional<TemplateItem> parseItem(const std::string& text)
{
    const auto parts = split(text, '/');
    TemplateItem item;
    item.names = split(parts[0], '=');
    if (!std::all_of(item.names.begin(), item.names.end(), validName))
        return std::nullopt;
    for (size_t i = 1; i < parts.size(); ++i)
        if (!applyModifier(item, parts[i]))
            return std::nullopt;
    // A switch carries no value to convert, and leaving it out is its "off" state, so neither /N
    // nor /A fits it.
    if (item.isSwitch && (item.required || item.number))
        return std::nullopt;
    return item;
}

std::optional<std::vector<TemplateItem>> parseTemplate(const std::string& templ)
{
    std::vector<TemplateItem> items;
    // Without this, split would return one empty part and validName would refuse the template. An
    // empty template is valid and accepts no arguments.
    if (templ.empty())
        return items;
    const auto texts = split(templ, ',');
    if (texts.size() > MAX_ARG_ITEMS)
        return std::nullopt;
    for (const auto& text : texts) {
        auto item = parseItem(text);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

// When two items share a name, the earlier one wins.
int32_t indexOf(const std::vector<TemplateItem>& items, const std::string& keyword)
{
    for (size_t i = 0; i < items.size(); ++i)
        for (const auto& name : items[i].names)
            if (sameOptionName(name, keyword))
                return static_cast<int32_t>(i);
    return -1;
}

std::optional<int32_t> parseNumber(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a leading '-' but not '+', so "+5" needs the sign skipped.
    if (first != last && *first == '+')
        ++first;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be a number: "12x" stops early, and 2147483648 is out of range for
    // int32_t. Both are refused.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

// One pass over the arguments, filling the slots; the error stays 0 while all is well.
class ArgumentReader {
public:
    // Only references are kept, so the items and arguments must outlive the reader. Every slot
    // starts as monostate, meaning not given.
    ArgumentReader(const std::vector<TemplateItem>& items, const std::vector<std::string>& arguments)
        : m_items(items)
        , m_arguments(arguments)
        , m_slots(items.size())
    {
    }

    int32_t run()
    {
        // m_next moves on before take runs, so that takeKeyword finds the value there and can
        // consume it. With "NAME/K,FILE" and the arguments name, x, y, the first step uses up both
        // name and x, and y then fills FILE.
        for (m_next = 0; m_next < m_arguments.size() && m_error == 0;)
            take(m_arguments[m_next++]);
        if (m_error == 0)
            checkRequired();
        return m_error;
    }

    // Moves the result out, so call it once, after run has returned 0.
    ArgSlots&& slots() { return std::move(m_slots); }

private:
    void take(const std::string& argument)
    {
        if (const int32_t index = indexOf(m_items, argument); index >= 0)
            return takeKeyword(static_cast<size_t>(index), std::nullopt);
        // The value starts after the first '=', so NAME=a=b gives "a=b". If the part before it
        // names no item, the whole argument is positional.
        const auto equals = argument.find('=');
        const int32_t index = equals == std::string::npos ? -1 : indexOf(m_items, argument.substr(0, equals));
        if (index >= 0)
            takeKeyword(static_cast<size_t>(index), argument.substr(equals + 1));
        else
            takePositional(argument);
    }

    void takeKeyword(size_t index, std::optional<std::string> inlineValue)
    {
        // A switch refuses even an empty inline value, as in VIEW=. The empty string passed to
        // store is not used.
        if (m_items[index].isSwitch) {
            if (inlineValue)
                m_error = ERROR_TOO_MANY_ARGS;
            else
                store(index, std::string());
            return;
        }
        if (!inlineValue && m_next == m_arguments.size()) {
            m_error = ERROR_KEY_NEEDS_ARG;
            return;
        }
        // The next argument is taken as the value even when it is itself a keyword.
        store(index, inlineValue ? *inlineValue : m_arguments[m_next++]);
    }

    void takePositional(const std::string& argument)
    {
        // Items already given by keyword are skipped: with "FILE,TO", the arguments file=a and b
        // put b into TO.
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].keyword && !m_items[i].isSwitch && !given(i))
                return store(i, argument);
        m_error = ERROR_TOO_MANY_ARGS;
    }

    void store(size_t index, const std::string& value)
    {
        const auto& item = m_items[index];
        // Checked before the value is converted, so a repeated item reports ERROR_TOO_MANY_ARGS
        // even if its number is bad too.
        if (given(index))
            m_error = ERROR_TOO_MANY_ARGS;
        else if (item.isSwitch)
            m_slots[index] = true;
        else if (!item.number)
            m_slots[index] = value;
        else if (const auto number = parseNumber(value))
            m_slots[index] = *number;
        else
            m_error = ERROR_BAD_NUMBER;
    }

    // Runs only after the last argument, since any of them may still fill a required item.
    void checkRequired()
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].required && !given(i))
                m_error = ERROR_REQUIRED_ARG_MISSING;
    }

    // An empty text counts as given, so NAME= satisfies /A.
    bool given(size_t index) const { return !std::holds_alternative<std::monostate>(m_slots[index]); }

    const std::vector<TemplateItem>& m_items;
    const std::vector<std::string>& m_arguments;
    ArgSlots m_slots;
    size_t m_next = 0;
    int32_t m_error = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The upper-case form only selects the case; other characters come back unchanged, which covers *"
// and **.
char unescaped(char c)
{
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'N': return '\n';
    case 'E': return '\x1b';
    default: return c;
    }
}

// Reads the quoted argument that starts after the quote at position; returns the position after it.
size_t readQuoted(const std::string& text, size_t position, std::string& argument)
{
    while (position < text.size() && text[position] != '"') {
        // A star at the very end has nothing to escape and is kept as text.
        if (text[position] == '*' && position + 1 < text.size()) {
            argument += unescaped(text[position + 1]);
            position += 2;
        } else {
            argument += text[position++];
        }
    }
    // Steps over the closing quote, or stays at the end of the text when there is none.
    return position < text.size() ? position + 1 : position;
}

} // namespace

std::optional<ArgSlots> readArgs(const std::string& templ, const std::vector<std::string>& arguments)
{
    const auto items = parseTemplate(templ);
    if (!items) {
        setIoErr(ERROR_BAD_TEMPLATE);
        return std::nullopt;
    }
    ArgumentReader reader(*items, arguments);
    if (const int32_t error = reader.run(); error != 0) {
        setIoErr(error);
        return std::nullopt;
    }
    return reader.slots();
}

bool sameOptionName(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter because toupper is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// Unlike readArgs, this leaves the DOS error alone when the template is bad.
int32_t findArg(const std::string& templ, const std::string& keyword)
{
    const auto items = parseTemplate(templ);
    return items ? indexOf(*items, keyword) : -1;
}

std::vector<std::string> splitArguments(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    size_t position = 0;
    while (position < commandLine.size()) {
        if (isBlank(commandLine[position])) {
            ++position;
            continue;
        }
        std::string argument;
        // A quote is special only at the start: a"b c" splits into a"b and c". A pair of quotes
        // with nothing between them gives an empty argument, and text straight after a closing
        // quote begins a new one.
        if (commandLine[position] == '"')
            position = readQuoted(commandLine, position + 1, argument);
        else
            while (position < commandLine.size() && !isBlank(commandLine[position]))
                argument += commandLine[position++];
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace platform
