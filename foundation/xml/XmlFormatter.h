#pragma once

#include <memory>
#include <string_view>

class ByteBuffer;
class XmlElement;

// Turns an element tree into the bytes of one document: the declaration, then every element as
// its start tag, its text, its children and its end tag, with no whitespace between tags.
class XmlFormatter {
public:
    static constexpr std::string_view XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

    // A buffer of exactly the document's size, position = limit = capacity; the caller owns it.
    // Texts are escaped so that any tree formats to a document our parser reads back to the same
    // texts. Throws std::bad_alloc.
    static std::unique_ptr<ByteBuffer> format(const XmlElement& root);
};
