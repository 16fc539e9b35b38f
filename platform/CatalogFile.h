#pragma once

// A catalog of translated texts, read from <catalog directory>/<language>/<name>.
//
// The file is ISO-8859-1 text, one entry per line:
//     <id><TAB><text>
// with <id> decimal (at most MAX_ID) and, in <text>, the escapes \n (line feed), \t (tab) and
// \\ (backslash). Empty lines and lines starting with '#' are comments. A line that does not
// follow this (a bad id, an unknown escape, a control character, an id given before) is
// skipped; the other lines still count.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

class CatalogFile {
public:
    static constexpr uint32_t MAX_ID = 65535;
    // Larger files are refused whole.
    static constexpr size_t MAX_SIZE = 1024 * 1024;

    // "$ZEL_CATALOG_DIR" when set, else "<program directory>/Catalogs".
    static std::string directory();

    // The catalog of that name in that language, or nullopt when there is none, it cannot be
    // read or is too large, or the language or name is not a plain name (empty, ".", ".." or
    // holding '/').
    static std::optional<CatalogFile> open(const std::string& language, const std::string& name);

    // The entries of a catalog text; bad lines are skipped.
    explicit CatalogFile(const std::string& text);

    // The text for the id, or null when the catalog has none.
    const std::string* find(uint32_t id) const;

private:
    void addLine(const std::string& line);

    std::map<uint32_t, std::string> m_texts;
};

} // namespace platform
