/*
 * Builds the language list from the first environment variable that is set and not empty,
 * splitting it at colons and adding each name followed by its bare language. Duplicates keep their
 * first place: "de_AT:de_DE" gives de_AT, de, de_DE.
 */
#include "Locale.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

std::string environmentPreference()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return {};
}

void addOnce(std::vector<std::string>& languages, const std::string& language)
{
    if (!language.empty() && std::find(languages.begin(), languages.end(), language) == languages.end())
        languages.push_back(language);
}

void addEntry(std::vector<std::string>& languages, const std::string& entry)
{
    const std::string name = entry.substr(0, entry.find_first_of(".@"));
    if (name == "C" || name == "POSIX")
        return;
    addOnce(languages, name);
    // A name without '_' comes out whole here, and addOnce drops the repeat.
    addOnce(languages, name.substr(0, name.find('_')));
}

} // namespace

Locale Locale::preferred()
{
    const std::string preference = environmentPreference();
    std::vector<std::string> languages;
    size_t start = 0;
    // The last entry ends at the text's size, which puts start one past it and stops the loop.
    // Empty entries add nothing.
    for (size_t end; start <= preference.size(); start = end + 1) {
        end = std::min(preference.find(':', start), preference.size());
        addEntry(languages, preference.substr(start, end - start));
    }
    return Locale(std::move(languages));
}

Locale::Locale(std::vector<std::string> languages)
    : m_languages(std::move(languages))
{
}

} // namespace platform
