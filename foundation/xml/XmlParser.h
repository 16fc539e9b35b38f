#pragma once

#include <memory>

class ByteBuffer;
class SystemFile;
class XmlElement;

// Turns the bytes of one document into an element tree with expat. Every parse stands alone; each
// thread keeps one expat parser, reset for each parse.
class XmlParser {
public:
    // Deepest element nesting accepted; our documents stay far below it.
    static constexpr unsigned MAX_DEPTH = 64;

    // Parses the bytes [0, limit) of the buffer; the buffer is not changed. Texts and names come
    // back in ISO-8859-1, as they were sent. Throws xml_parse_error, or std::bad_alloc when expat
    // cannot be had.
    static std::unique_ptr<XmlElement> parse(const ByteBuffer& buffer);
    // Reads the whole file and parses it. Throws io_error when it is missing, empty or cannot be
    // read to its end, and what the buffer form throws.
    static std::unique_ptr<XmlElement> parse(const SystemFile& file);
};
