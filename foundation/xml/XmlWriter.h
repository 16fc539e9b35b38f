#pragma once

#include "XmlValueNames.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class XmlElement;
class XmlWritable;

// Builds the element tree of one document. Every value becomes an element of its own: under the
// name given, or else under its type's name ("string", "int32", "uint32", "boolean", "double").
// Texts go into the tree as given; the formatter escapes them.
class XmlWriter : public XmlValueNames {
public:
    // The root, which is also the current element.
    explicit XmlWriter(std::string_view rootName);
    // Deletes the tree unless it was released.
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // The root, still owned by the writer; null after release.
    XmlElement* getRoot() const noexcept { return m_root.get(); }
    // Hands the tree over; the writer holds nothing afterwards.
    std::unique_ptr<XmlElement> release() noexcept;

    // Opens a child of the current element; it becomes the current element.
    void beginElement(std::string_view name);
    // Returns to the parent of the current element; at the root nothing changes.
    void endElement() noexcept;

    // The object appends its own elements at the current element.
    void write(const XmlWritable& object);

    void write(std::string_view name, std::string_view value);
    void write(std::string_view value) { write(STRING, value); }
    void write(std::string_view name, int32_t value);
    void write(int32_t value) { write(INT32, value); }
    void write(std::string_view name, uint32_t value);
    void write(uint32_t value) { write(UINT32, value); }
    // "1" or "0". Only a real bool: a pointer or a number must not turn into one.
    template <std::same_as<bool> Bool>
    void write(std::string_view name, Bool value) { writeBoolean(name, value); }
    template <std::same_as<bool> Bool>
    void write(Bool value) { writeBoolean(BOOLEAN, value); }
    // 16 significant digits.
    void write(std::string_view name, double value);
    void write(double value) { write(DOUBLE, value); }

private:
    void writeBoolean(std::string_view name, bool value);
    void addValue(std::string_view name, std::string_view text);

    std::unique_ptr<XmlElement> m_root;
    XmlElement* m_current;
};
