/*
 * Looks up translated texts by number in a file that is read whole when the catalog is opened.
 * Each line is split at its first tab, and an entry is stored only when both its id and its text
 * parse. Lookups then need no file access.
 */
#include "CatalogFile.h"

#include "Dos.h"
#include "TextFile.h"

#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

// Keeps the joined path inside the catalog directory; an embedded NUL would cut the path short
// when it reaches the system.
bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

std::optional<uint32_t> parseId(const std::string& digits)
{
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The end check refuses trailing characters, so "12x" is no id, while "007" is 7 and 65536 is
    // too large.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()
        || id > CatalogFile::MAX_ID)
        return std::nullopt;
    return id;
}

std::optional<char> escaped(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case '\\': return '\\';
    default: return std::nullopt;
    }
}

std::optional<std::string> parseText(const std::string& raw)
{
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        // A raw tab is allowed within the text, and bytes from 0x80 up pass unchanged.
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            return std::nullopt;
        if (byte != '\\') {
            text += raw[i];
            continue;
        }
        // Steps over the escape's second character; a backslash ending the line has none and
        // spoils the entry.
        const auto c = i + 1 < raw.size() ? escaped(raw[++i]) : std::nullopt;
        if (!c)
            return std::nullopt;
        text += *c;
    }
    return text;
}

} // namespace

std::string CatalogFile::directory()
{
    if (const char* directory = std::getenv("ZEL_CATALOG_DIR"); directory && *directory)
        return directory;
    return programDirectory() + "/Catalogs";
}

std::optional<CatalogFile> CatalogFile::open(const std::string& language, const std::string& name)
{
    if (!plainName(language) || !plainName(name))
        return std::nullopt;
    const auto text = readTextFile(directory() + "/" + language + "/" + name, MAX_SIZE);
    if (!text)
        return std::nullopt;
    return CatalogFile(*text);
}

CatalogFile::CatalogFile(const std::string& text)
{
    for (const auto& line : textLines(text))
        addLine(line);
}

const std::string* CatalogFile::find(uint32_t id) const
{
    const auto entry = m_texts.find(id);
    // The pointer is into the map and is valid as long as this catalog is.
    return entry == m_texts.end() ? nullptr : &entry->second;
}

void CatalogFile::addLine(const std::string& line)
{
    if (line.empty() || line[0] == '#')
        return;
    const auto tab = line.find('\t');
    if (tab == std::string::npos)
        return;
    const auto id = parseId(line.substr(0, tab));
    const auto text = parseText(line.substr(tab + 1));
    // emplace leaves an existing entry alone, so the first of two equal ids wins.
    if (id && text)
        m_texts.emplace(*id, std::move(*text));
}

} // namespace platform
