#pragma once

// Finding windows and gadgets in the window dump (platform/ui/testing/WindowDump.h) by what they
// show, as a user finds them.

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

namespace test {

// Where a window or gadget of the dump lies on the screen.
struct DumpBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The box of the line's " x,y WxH"; nothing when the line has none.
inline std::optional<DumpBox> boxOfLine(const std::string& line)
{
    DumpBox box;
    const auto mark = line.find("gadget ") != std::string::npos ? line.find(" id=") : line.find("\" ");
    if (mark == std::string::npos)
        return std::nullopt;
    const auto at = line.find(' ', mark + 1);
    if (at == std::string::npos
        || std::sscanf(line.c_str() + at, " %d,%d %dx%d", &box.left, &box.top, &box.width, &box.height) != 4)
        return std::nullopt;
    return box;
}

// Which window's match counts when several windows have one: the first window's, or the
// frontmost's (the dump lists the windows back to front).
enum class DumpWindow { FIRST, FRONTMOST };

// The screen box of the first gadget line that matches, in the window of that title (an empty
// title: in any window).
template <typename Matches>
std::optional<DumpBox> findLineInDump(const std::string& dump, const std::string& title, Matches matches,
                                      DumpWindow which = DumpWindow::FIRST)
{
    std::istringstream lines(dump);
    std::string line;
    std::optional<DumpBox> window;
    std::optional<DumpBox> found;
    while (std::getline(lines, line)) {
        if (line.rfind("window ", 0) == 0) {
            const bool titled = title.empty() || line.rfind("window \"" + title + "\"", 0) == 0;
            window = titled ? boxOfLine(line) : std::nullopt;
        } else if (window && matches(line)) {
            found = boxOfLine(line);
            if (found) {
                found->left += window->left;
                found->top += window->top;
            }
            if (which == DumpWindow::FIRST)
                return found;
            window.reset();
        }
    }
    return found;
}

// The screen box of the first gadget showing the text, in the window of that title (an empty
// title: in any window).
inline std::optional<DumpBox> findInDump(const std::string& dump, const std::string& title, const std::string& text,
                                         DumpWindow which = DumpWindow::FIRST)
{
    return findLineInDump(
        dump, title, [&](const std::string& line) { return line.find(" text=\"" + text + "\"") != std::string::npos; },
        which);
}

// Whether a window of that title is in the dump.
inline bool hasWindow(const std::string& dump, const std::string& title)
{
    return dump.rfind("window \"" + title + "\"", 0) == 0 || dump.find("\nwindow \"" + title + "\"") != std::string::npos;
}

} // namespace test
