#pragma once

#include <cstddef>
#include <string>

class ByteBuffer;

// Writes the document's bytes, from its start up to its limit, on standard output, then a line
// feed: one line per document. Control characters (a peer's line breaks and terminal escapes
// among them) are written as "\xHH", so a document never reaches the terminal as codes.
void echoDocument(const ByteBuffer& document);

// The line echoDocument writes for the bytes, without its line feed.
std::string echoLine(const unsigned char* bytes, size_t size);
