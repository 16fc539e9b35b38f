#pragma once

#include "XmlElement.h"
#include "XmlValueNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XmlReadable;

// A cursor that moves strictly forward through a tree's elements in document order (an element,
// its children, its next sibling), so values are read in the order their writer wrote them, names
// included. The tree must outlive the reader.
class XmlReader : public XmlValueNames {
public:
    // The next element is the root itself.
    explicit XmlReader(const XmlElement& root);

    // True while an element is left to enter.
    bool hasNext() const noexcept { return m_next != nullptr; }
    // Makes the next element current and moves on; throws xml_read_error, changing nothing, when
    // none is left or it has another name.
    void enter(std::string_view name);
    // As enter when the next element has this name; otherwise false and nothing changes.
    bool tryEnter(std::string_view name);
    bool hasChildren() const noexcept { return m_current->hasChildren(); }
    size_t countChildren() const noexcept { return m_current->countChildren(); }

    // The object reads its own elements; xml_read_error when no element is left.
    void read(XmlReadable& object);

    // Each enters the named element and takes its text. Numbers and booleans must be the whole
    // text, in decimal ("1" or "0" for a boolean), else boost::bad_lexical_cast is thrown after
    // the element was entered.
    void read(std::string_view name, std::string& value);
    void read(std::string& value) { read(STRING, value); }
    void read(std::string_view name, int32_t& value);
    void read(int32_t& value) { read(INT32, value); }
    void read(std::string_view name, uint32_t& value);
    void read(uint32_t& value) { read(UINT32, value); }
    void read(std::string_view name, bool& value);
    void read(bool& value) { read(BOOLEAN, value); }
    void read(std::string_view name, double& value);
    void read(double& value) { read(DOUBLE, value); }

private:
    struct Pending {
        XmlElement::Children::const_iterator next;
        XmlElement::Children::const_iterator end;
    };

    void advance();
    template <typename Number>
    void readNumber(std::string_view name, Number& value);

    const XmlElement* m_current;
    const XmlElement* m_next;
    std::vector<Pending> m_pending;
};
