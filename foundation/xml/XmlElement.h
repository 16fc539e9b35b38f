#pragma once

#include <cstddef>
#include <ranges>
#include <string>
#include <vector>

// One node of a document tree: a name, the character data found directly inside it (joined in
// document order) and its child elements. The root owns the whole tree; children are only ever
// appended, and an element is never copied or moved to another parent.
class XmlElement {
public:
    using Children = std::vector<XmlElement*>;
    using ChildRange = std::ranges::subrange<Children::const_iterator>;

    explicit XmlElement(std::string name);
    // Deletes the subtree.
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Appends a new child with that name and returns it; this element owns it.
    XmlElement* addChild(std::string name);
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
    std::string m_name;
    std::string m_text;
    XmlElement* m_parent = nullptr;
    Children m_children;
};
