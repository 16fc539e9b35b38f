#include "FilePattern.h"

#include <cstddef>
#include <cstdint>

namespace ui {

namespace {

// Latin-1 lower case: A-Z and the accented capitals 0xC0-0xDE but the multiplication sign.
unsigned char folded(char c) noexcept
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<unsigned char>(u + 0x20);
    return u;
}

bool isAnyText(std::string_view pattern, size_t at) noexcept
{
    return at + 1 < pattern.size() && pattern[at] == '#' && pattern[at + 1] == '?';
}

} // namespace

bool matchPattern(std::string_view pattern, std::string_view name) noexcept
{
    // Greedy with one step back to the last "#?": linear in practice, no recursion.
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (isAnyText(pattern, p)) {
            starP = p += 2;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (isAnyText(pattern, p))
        p += 2;
    return p == pattern.size();
}

} // namespace ui
