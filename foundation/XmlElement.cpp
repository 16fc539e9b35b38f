/*
 * Builds a tree in which each element owns its children through raw pointers and deletes them with
 * itself.
 */
#include "XmlElement.h"

#include <memory>

XmlElement::XmlElement(std::string name)
    : m_name(std::move(name))
{
}

XmlElement::~XmlElement()
{
    for (XmlElement* child : m_children)
        delete child;
}

XmlElement* XmlElement::addChild(std::string name)
{
    auto child = std::make_unique<XmlElement>(std::move(name));
    child->m_parent = this;
    // Should push_back throw, the unique_ptr still frees the child.
    m_children.push_back(child.get());
    return child.release();
}

void XmlElement::appendText(const char* characters, size_t length)
{
    m_text.append(characters, length);
}
