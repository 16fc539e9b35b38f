#include "FontEngine.h"

#include "TextAttr.h"
#include "TextFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace display {

namespace {

constexpr const char* DEFAULT_FONT_DIRECTORY = "/usr/share/fonts/truetype/dejavu";
constexpr std::string_view FAMILY = "dejavu";
constexpr std::string_view SUFFIX = ".font";
constexpr std::string_view STYLE_WORDS[] = {"bold", "oblique", "italic", "extralight"};

std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string capitalised(const std::string& word)
{
    std::string result = word;
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

// The words of the name between the family and the suffix; empty when the name is not of that form.
std::vector<std::string> nameWords(const std::string& name)
{
    const std::string lower = lowered(name);
    if (!lower.ends_with(SUFFIX))
        return {};
    std::vector<std::string> words;
    std::istringstream stream(lower.substr(0, lower.size() - SUFFIX.size()));
    for (std::string word; stream >> word;) {
        if (!std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); }))
            return {};
        words.push_back(word);
    }
    if (words.size() < 2 || words.front() != FAMILY)
        return {};
    words.erase(words.begin());
    return words;
}

std::string_view fontDirectory()
{
    const char* directory = std::getenv("ZEL_FONT_DIR");
    return directory && *directory ? directory : DEFAULT_FONT_DIRECTORY;
}

// The path of the directory's entry that has the file name without regard to case; empty when none.
// The name as it is spelt is tried first, so that the usual case costs no listing of the directory.
std::string findFile(const std::string& directory, const std::string& fileName)
{
    const std::string spelt = directory + "/" + fileName;
    if (::access(spelt.c_str(), F_OK) == 0)
        return spelt;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
    if (!listing)
        return {};
    const std::string wanted = lowered(fileName);
    while (const dirent* entry = ::readdir(listing.get()))
        if (lowered(entry->d_name) == wanted)
            return directory + "/" + entry->d_name;
    return {};
}

// Every open font, once per file and size. It lives until the program ends, so that fonts held
// by other objects that live as long can still be closed while the program ends.
class FontEngine {
public:
    static FontEngine& instance()
    {
        static FontEngine* const engine = new FontEngine;
        return *engine;
    }

    // The font of the name at the size, its file in the directory found once for as long as the
    // directory stays the same; null as openDiskFont says.
    TextFont* openNamed(std::string_view directory, const char* name, uint16_t ySize)
    {
        if (directory != m_directory) {
            m_paths.clear();
            m_directory = directory;
        }
        const auto known = m_paths.find(std::string_view(name));
        if (known == m_paths.end())
            return openFound(name, ySize);
        if (TextFont* font = open(known->second, ySize))
            return font;
        // The file found before has gone, or has another spelling now.
        m_paths.erase(known);
        return openFound(name, ySize);
    }

    TextFont* open(const std::string& path, uint16_t ySize)
    {
        const auto key = std::make_pair(path, ySize);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            auto font = load(path, ySize);
            if (!font)
                return nullptr;
            found = m_fonts.emplace(key, Entry{std::move(font), 0}).first;
        }
        ++found->second.users;
        return found->second.font.get();
    }

    void close(TextFont* font) noexcept
    {
        const auto found = std::find_if(m_fonts.begin(), m_fonts.end(),
            [font](const auto& entry) { return entry.second.font.get() == font; });
        if (found != m_fonts.end() && --found->second.users == 0)
            m_fonts.erase(found);
    }

private:
    struct Entry {
        std::unique_ptr<TextFont> font;
        int users;
    };

    // Looks for the name's file in m_directory and opens it; the file is kept when it opens.
    TextFont* openFound(const char* name, uint16_t ySize)
    {
        const std::string fileName = fontFileName(name);
        if (fileName.empty())
            return nullptr;
        std::string path = findFile(m_directory, fileName);
        if (path.empty())
            return nullptr;
        TextFont* font = open(path, ySize);
        if (font)
            m_paths.emplace(name, std::move(path));
        return font;
    }

    std::unique_ptr<TextFont> load(const std::string& path, uint16_t ySize)
    {
        if (!m_library && FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return nullptr;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0)
            return nullptr;
        const double span = face->ascender - face->descender;
        if (!FT_IS_SCALABLE(face) || span <= 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        // The size is the line height: the ascender to the descender span ySize pixels.
        const double em = ySize * face->units_per_EM / span;
        const auto baseline = static_cast<uint16_t>(std::lround(face->ascender * em / face->units_per_EM));
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        return std::make_unique<TextFont>(face, ySize, baseline);
    }

    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, uint16_t>, Entry> m_fonts;
    std::string m_directory;
    std::map<std::string, std::string, std::less<>> m_paths; // font name -> file in m_directory
};

} // namespace

std::string fontFileName(const std::string& name)
{
    std::string family = "DejaVu", style;
    for (const std::string& word : nameWords(name)) {
        const bool isStyle
            = std::find(std::begin(STYLE_WORDS), std::end(STYLE_WORDS), word) != std::end(STYLE_WORDS);
        (isStyle ? style : family) += capitalised(word);
    }
    if (family.size() == FAMILY.size())
        return {};
    return family + (style.empty() ? "" : "-" + style) + ".ttf";
}

TextFont* openDiskFont(const TextAttr& attr)
{
    if (!attr.ta_Name || attr.ta_YSize == 0)
        return nullptr;
    return FontEngine::instance().openNamed(fontDirectory(), attr.ta_Name, attr.ta_YSize);
}

void closeFont(TextFont* font) noexcept
{
    if (font)
        FontEngine::instance().close(font);
}

} // namespace display
