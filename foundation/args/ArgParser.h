#pragma once

// Start-up options by keyword, from the command line (ShellArgParser, against a template such
// as "LANGUAGE/K") or from tool types (WorkbenchArgParser). Each getter gives its default when
// the option is absent.

#include "platform/ReadArgs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ArgParser {
public:
    virtual ~ArgParser() = default;

    // 0 on success; otherwise the failure, and the getters give their defaults.
    virtual int32_t parse() = 0;
    // The option's text, or the default.
    virtual std::optional<std::string> getString(const std::string& keyword,
                                                 const std::optional<std::string>& defaultValue) const = 0;
    // The option's number, or the default when absent or not a number.
    virtual int32_t getNumber(const std::string& keyword, int32_t defaultValue) const = 0;
    // Whether the switch was given; the default when the parser cannot tell.
    virtual bool getSwitch(const std::string& keyword, bool defaultValue) const = 0;
};

// The options of a command line (the program's arguments after its name) against a template.
class ShellArgParser : public ArgParser {
public:
    // True when the user asked to break (Ctrl-C) while the arguments were read; it clears the
    // request it reports.
    using BreakCheck = std::function<bool()>;

    // Without a break check, the program's own is used: the process's Ctrl-C bit, which a Ctrl-C
    // sets from then on instead of ending the program. Throws std::system_error when that
    // cannot be arranged.
    ShellArgParser(std::string templ, std::vector<std::string> arguments, BreakCheck breakPending = {});

    // 0, or 20 with the DOS error saying why: the one the template match left, or ERROR_BREAK
    // when a break was pending.
    int32_t parse() override;
    // The text of a text item.
    std::optional<std::string> getString(const std::string& keyword,
                                         const std::optional<std::string>& defaultValue) const override;
    // The number of a /N item.
    int32_t getNumber(const std::string& keyword, int32_t defaultValue) const override;
    // True when the item was given (a switch, or any item with a value), else the default.
    bool getSwitch(const std::string& keyword, bool defaultValue) const override;

private:
    // The slot of the keyword after a successful parse, or null.
    const platform::ArgSlot* slotOf(const std::string& keyword) const;

    std::string m_template;
    std::vector<std::string> m_arguments;
    BreakCheck m_breakPending;
    std::optional<platform::ArgSlots> m_result;
};

// The options of tool types, read from a file of "NAME=value" lines.
class WorkbenchArgParser : public ArgParser {
public:
    explicit WorkbenchArgParser(std::string toolTypesPath);

    // 0 when the tool types were read, else the error code (ERROR_OBJECT_NOT_FOUND).
    int32_t parse() override;
    std::optional<std::string> getString(const std::string& keyword,
                                         const std::optional<std::string>& defaultValue) const override;
    // The number at the start of the value.
    int32_t getNumber(const std::string& keyword, int32_t defaultValue) const override;
    // True for the value "YES", false for "NO", the default for any other.
    bool getSwitch(const std::string& keyword, bool defaultValue) const override;

private:
    std::optional<std::string> valueOf(const std::string& keyword) const;

    std::string m_path;
    std::optional<std::vector<std::string>> m_toolTypes;
};
