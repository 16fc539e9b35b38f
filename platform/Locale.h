#pragma once

// The user's locale: the languages, in order of preference, in which texts should be shown.

#include <string>
#include <vector>

namespace platform {

class Locale {
public:
    // The preferences of the environment: the first of LANGUAGE (a ':'-separated list), LC_ALL,
    // LC_MESSAGES and LANG that is set; each entry gives its name without code set and modifier
    // ("de_DE.UTF-8" gives "de_DE") and then its language alone ("de"). "C" and "POSIX" name none.
    static Locale preferred();

    explicit Locale(std::vector<std::string> languages);

    const std::vector<std::string>& preferredLanguages() const noexcept { return m_languages; }

private:
    std::vector<std::string> m_languages;
};

} // namespace platform
