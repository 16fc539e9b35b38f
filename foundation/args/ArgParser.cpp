/*
 * Looks up start-up options from two sources behind one interface: command-line arguments matched
 * against a template, and tool types loaded from a file. In both, parse must run first and stores
 * an optional result; the getters go through one lookup helper, slotOf or valueOf, and fall back
 * to the caller's default when it yields nothing usable.
 */
#include "ArgParser.h"

#include "platform/DosError.h"
#include "platform/Signals.h"
#include "platform/ToolTypes.h"

namespace {

constexpr int32_t PARSE_FAILED = 20;

// Tests and clears the Ctrl-C bit of the process.
ShellArgParser::BreakCheck programBreakCheck()
{
    platform::installBreakHandler();
    return [] { return platform::checkSignals(platform::CTRL_C_MASK) != 0; };
}

} // namespace

// The program's own check is made only when none is passed, so with a caller's check no break
// handler is installed here.
ShellArgParser::ShellArgParser(std::string templ, std::vector<std::string> arguments, BreakCheck breakPending)
    : m_template(std::move(templ))
    , m_arguments(std::move(arguments))
    , m_breakPending(breakPending ? std::move(breakPending) : programBreakCheck())
{
}

int32_t ShellArgParser::parse()
{
    m_result = platform::readArgs(m_template, m_arguments);
    if (!m_result)
        return PARSE_FAILED;
    // Asked after the read, so a break typed meanwhile fails even arguments that matched.
    if (m_breakPending()) {
        platform::setIoErr(platform::ERROR_BREAK);
        return PARSE_FAILED;
    }
    return 0;
}

const platform::ArgSlot* ShellArgParser::slotOf(const std::string& keyword) const
{
    const int32_t index = platform::findArg(m_template, keyword);
    // The result is tested before its size is taken, and the sign before the cast, which would
    // turn -1 into a huge index.
    if (!m_result || index < 0 || static_cast<size_t>(index) >= m_result->size())
        return nullptr;
    return &(*m_result)[static_cast<size_t>(index)];
}

std::optional<std::string> ShellArgParser::getString(const std::string& keyword,
                                                     const std::optional<std::string>& defaultValue) const
{
    const auto* slot = slotOf(keyword);
    const auto* text = slot ? std::get_if<std::string>(slot) : nullptr;
    return text ? std::optional<std::string>(*text) : defaultValue;
}

int32_t ShellArgParser::getNumber(const std::string& keyword, int32_t defaultValue) const
{
    const auto* slot = slotOf(keyword);
    // A text slot holding "12" is not converted; it gives the default.
    const auto* number = slot ? std::get_if<int32_t>(slot) : nullptr;
    return number ? *number : defaultValue;
}

bool ShellArgParser::getSwitch(const std::string& keyword, bool defaultValue) const
{
    const auto* slot = slotOf(keyword);
    // Only an empty slot counts as not given, so a number item of 0 still yields true.
    return slot && !std::holds_alternative<std::monostate>(*slot) ? true : defaultValue;
}

WorkbenchArgParser::WorkbenchArgParser(std::string toolTypesPath)
    : m_path(std::move(toolTypesPath))
{
}

int32_t WorkbenchArgParser::parse()
{
    m_toolTypes = platform::loadToolTypes(m_path);
    // The error is fetched at once, before another platform call can replace it.
    return m_toolTypes ? 0 : platform::ioErr();
}

std::optional<std::string> WorkbenchArgParser::valueOf(const std::string& keyword) const
{
    return m_toolTypes ? platform::findToolType(*m_toolTypes, keyword) : std::nullopt;
}

std::optional<std::string> WorkbenchArgParser::getString(const std::string& keyword,
                                                         const std::optional<std::string>& defaultValue) const
{
    const auto value = valueOf(keyword);
    // The test is for presence, not content, so a value with empty text still wins over the
    // default.
    return value ? value : defaultValue;
}

int32_t WorkbenchArgParser::getNumber(const std::string& keyword, int32_t defaultValue) const
{
    const auto value = valueOf(keyword);
    const auto number = value ? platform::strToLong(*value) : std::nullopt;
    return number.value_or(defaultValue);
}

bool WorkbenchArgParser::getSwitch(const std::string& keyword, bool defaultValue) const
{
    const auto value = valueOf(keyword);
    if (value && platform::matchToolValue(*value, "YES"))
        return true;
    if (value && platform::matchToolValue(*value, "NO"))
        return false;
    return defaultValue;
}
