#include "XmlElement.h"

#include <memory>

XmlElement::XmlElement(std::string name)
    : m_name(std::move(name))
{
}

// Without recursion, so a deep tree cannot exhaust the stack: each element's children are moved
// onto one work list before it is deleted.
XmlElement::~XmlElement()
{
    Children doomed = std::move(m_children);
    while (!doomed.empty()) {
        XmlElement* element = doomed.back();
        doomed.pop_back();
        doomed.insert(doomed.end(), element->m_children.begin(), element->m_children.end());
        element->m_children.clear();
        delete element;
    }
}

XmlElement* XmlElement::addChild(std::string name)
{
    auto child = std::make_unique<XmlElement>(std::move(name));
    child->m_parent = this;
    m_children.push_back(child.get());
    return child.release();
}

void XmlElement::appendText(const char* characters, size_t length)
{
    m_text.append(characters, length);
}
