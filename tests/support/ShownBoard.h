#pragma once

// A battle board as a window dump shows it (the dump of the headless display or of the client's
// control channel): its fields by their captions, its buttons, and the unit lists of its columns,
// with screen boxes to press them by.

#include "tests/support/DumpSearch.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A board window as the dump shows it: its gadgets as a tree by their indentation.
struct ShownNode {
    std::string line;
    std::vector<ShownNode> children;

    bool isRow() const
    {
        return children.size() == 2 && children[0].line.find("button.gadget") != std::string::npos
            && children[1].line.find("readonly") != std::string::npos;
    }
    bool holdsRowsOnly() const
    {
        return line.find("layout.gadget") != std::string::npos
            && std::all_of(children.begin(), children.end(), [](const ShownNode& child) { return child.isRow(); });
    }
};

class ShownBoard {
public:
    ShownBoard(const std::string& dump, const std::string& title)
    {
        std::istringstream lines(dump);
        std::string line;
        bool inside = false;
        std::vector<std::pair<size_t, ShownNode*>> open{{0, &m_root}};
        while (std::getline(lines, line)) {
            // Unindented lines are the windows' own and, in the control channel's dump, the map's
            // and the menus' after them.
            if (line.rfind(' ', 0) != 0) {
                inside = line.rfind("window \"" + title + "\"", 0) == 0;
                if (inside)
                    m_frame = boxOfLine(line).value_or(DumpBox());
                continue;
            }
            const size_t depth = line.find_first_not_of(' ');
            if (!inside || depth == std::string::npos)
                continue;
            while (open.size() > 1 && open.back().first >= depth)
                open.pop_back();
            open.back().second->children.push_back({line.substr(depth), {}});
            open.push_back({depth, &open.back().second->children.back()});
        }
        collectLists(m_root);
    }

    bool shown() const { return !m_root.children.empty(); }
    // The first row's picture of the column's upper list; none while that list is empty.
    std::optional<DumpBox> firstUnit(size_t column) const
    {
        const size_t upper = 2 * column;
        if (upper >= listCount() || counts(upper).empty())
            return std::nullopt;
        return picture(upper, 0);
    }
    // The unit lists top to bottom: for a column board the attacker's upper and lower list, then
    // the defender's.
    size_t listCount() const { return m_lists.size(); }
    std::vector<uint32_t> counts(size_t list) const
    {
        std::vector<uint32_t> shown;
        for (const ShownNode& row : m_lists.at(list)->children)
            shown.push_back(static_cast<uint32_t>(std::stoul(text(row.children[1].line))));
        return shown;
    }
    // The screen box of the picture of the list's row.
    DumpBox picture(size_t list, size_t row) const
    {
        return onScreen(m_lists.at(list)->children.at(row).children[0].line);
    }
    // The value of the nth field of that caption, from 0.
    std::string field(const std::string& caption, size_t n = 0) const
    {
        const ShownNode* label = find(m_root, "label.image", n, caption);
        return label ? text(label->line) : "(no " + caption + ")";
    }
    // The screen box of the nth button showing the text, from 0; fields are no buttons here.
    std::optional<DumpBox> button(const std::string& caption, size_t n = 0) const
    {
        const ShownNode* node = find(m_root, "button.gadget", n, caption);
        if (!node)
            return std::nullopt;
        return onScreen(node->line);
    }

private:
    static std::string text(const std::string& line)
    {
        const size_t at = line.find("text=\"") + 6;
        return line.substr(at, line.find('"', at) - at);
    }
    DumpBox onScreen(const std::string& line) const
    {
        DumpBox box = boxOfLine(line).value_or(DumpBox());
        box.left += m_frame.left;
        box.top += m_frame.top;
        return box;
    }
    void collectLists(const ShownNode& node)
    {
        const bool pair = node.children.size() == 2 && node.children[0].holdsRowsOnly() && node.children[1].holdsRowsOnly();
        for (const ShownNode& child : node.children) {
            if (pair)
                m_lists.push_back(&child);
            else
                collectLists(child);
        }
    }
    // The nth node (counting down n), depth first, whose line holds the part (and shows the text, when given);
    // for a label, its field: the node after it.
    static const ShownNode* findNth(const ShownNode& node, const std::string& part, size_t& n, const std::string& shows)
    {
        for (size_t i = 0; i < node.children.size(); ++i) {
            const ShownNode& child = node.children[i];
            const bool label = child.line.find("label.image") != std::string::npos;
            if (child.line.find(part) != std::string::npos
                && (shows.empty() || child.line.find(" readonly ") == std::string::npos)
                && (shows.empty() || child.line.find(" text=\"" + shows + "\"") != std::string::npos) && n-- == 0)
                return label && i + 1 < node.children.size() ? &node.children[i + 1] : &child;
            if (const ShownNode* inner = findNth(child, part, n, shows))
                return inner;
        }
        return nullptr;
    }
    static const ShownNode* find(const ShownNode& node, const std::string& part, size_t n, const std::string& shows = "")
    {
        return findNth(node, part, n, shows);
    }

    ShownNode m_root;
    DumpBox m_frame;
    std::vector<const ShownNode*> m_lists;
};

} // namespace test
