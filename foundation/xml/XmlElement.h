#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

class XmlArena;

// One node of a document tree: a name, the character data found directly inside it (joined in
// document order) and its child elements. The root owns the whole tree: its elements and child
// lists come from one arena the root holds, so that a tree costs a few allocations, not several
// for each element. Children are only ever appended, and an element is never copied or moved to
// another parent.
class XmlElement {
public:
    using Children = std::pmr::vector<XmlElement*>;
    using ChildRange = std::ranges::subrange<Children::const_iterator>;

    // A root. arenaSize: the bytes its arena takes at first (it grows as it must); 0 for a small
    // tree. Throws std::bad_alloc.
    explicit XmlElement(std::string_view name, size_t arenaSize = 0);
    // At the root, ends the whole tree.
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Appends a new child with that name and returns it; the root owns it.
    XmlElement* addChild(std::string_view name);
    // Appends exactly length bytes to the text.
    void appendText(const char* characters, size_t length);

    const std::string& name() const noexcept { return m_name; }
    const std::string& text() const noexcept { return m_text; }
    // Null at the root.
    XmlElement* parent() noexcept { return m_parent; }
    const XmlElement* parent() const noexcept { return m_parent; }
    bool hasChildren() const noexcept { return !m_children.empty(); }
    // The children in document order.
    ChildRange children() const noexcept { return {m_children.begin(), m_children.end()}; }
    size_t countChildren() const noexcept { return m_children.size(); }

private:
    XmlElement(std::string_view name, XmlElement* parent);

    // Only at the root; declared first, so that it goes last.
    std::unique_ptr<XmlArena> m_arena;
    std::string m_name;
    std::string m_text;
    XmlElement* m_parent = nullptr;
    XmlElement* m_root;
    Children m_children;
    // At the root the last element made, at every other the one made before it: the tree is
    // ended along this chain, without recursion however deep it is.
    XmlElement* m_madeBefore = nullptr;
};
