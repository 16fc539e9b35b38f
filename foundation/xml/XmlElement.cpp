#include "XmlElement.h"

#include "XmlArena.h"

#include <new>

namespace {

// The arena's first block when no size is given: a small document fits.
constexpr size_t SMALL_TREE = 2048;

} // namespace

XmlElement::XmlElement(std::string_view name, size_t arenaSize)
    : m_arena(std::make_unique<XmlArena>(arenaSize == 0 ? SMALL_TREE : arenaSize))
    , m_name(name)
    , m_root(this)
    , m_children(m_arena.get())
{
}

XmlElement::XmlElement(std::string_view name, XmlElement* parent)
    : m_name(name)
    , m_parent(parent)
    , m_root(parent->m_root)
    , m_children(parent->m_children.get_allocator())
{
}

// The elements below the root live in its arena: each is ended in place, and the arena then
// frees them all at once.
XmlElement::~XmlElement()
{
    if (!m_arena)
        return;
    for (XmlElement* element = m_madeBefore; element;) {
        XmlElement* before = element->m_madeBefore;
        element->~XmlElement();
        element = before;
    }
}

XmlElement* XmlElement::addChild(std::string_view name)
{
    void* place = m_root->m_arena->allocate(sizeof(XmlElement), alignof(XmlElement));
    auto* child = new (place) XmlElement(name, this);
    try {
        m_children.push_back(child);
    } catch (...) {
        child->~XmlElement();
        throw;
    }
    child->m_madeBefore = m_root->m_madeBefore;
    m_root->m_madeBefore = child;
    return child;
}

void XmlElement::appendText(const char* characters, size_t length)
{
    m_text.append(characters, length);
}
