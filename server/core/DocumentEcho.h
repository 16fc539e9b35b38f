#pragma once

class ByteBuffer;

// Writes the document's bytes, from its start up to its limit, unchanged on standard output,
// then a line feed: one line per document, since a document holds no line break of its own.
void echoDocument(const ByteBuffer& document);
