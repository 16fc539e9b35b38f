#include "XmlParser.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemFile.h"
#include "XmlElement.h"
#include "foundation/system/io_error.h"
#include "platform/Dos.h"
#include "platform/Entropy.h"
#include "platform/Posix.h"
#include "xml_parse_error.h"

#include <algorithm>
#include <climits>
#include <expat.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

// What the handlers share during one parse.
struct ParseState {
    ParseState(XML_Parser expat, size_t documentSize)
        : parser(expat)
        , arenaSize(documentSize * ARENA_PER_BYTE)
    {
    }

    // A tree takes about this many bytes of arena for each byte of its document.
    static constexpr size_t ARENA_PER_BYTE = 8;

    XML_Parser parser;
    size_t arenaSize;
    std::unique_ptr<XmlElement> root;
    XmlElement* open = nullptr;
    unsigned depth = 0;
    bool failed = false;
    bool outOfMemory = false;
    std::string scratch;
};

ParseState& stateOf(void* userData)
{
    return *static_cast<ParseState*>(userData);
}

// Ends the parse as a failure. expat may still call a handler or two afterwards, so every
// handler looks at failed first.
void refuse(ParseState& state)
{
    state.failed = true;
    XML_StopParser(state.parser, XML_FALSE);
}

// expat hands over UTF-8; our documents and the trees are ISO-8859-1. expat only delivers whole,
// valid sequences, so a lead byte above 0xC3 means a character beyond U+00FF.
bool toLatin1(const char* utf8, size_t length, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        if (byte > 0xC3 || i + 1 == length)
            return false;
        const auto next = static_cast<unsigned char>(utf8[++i]);
        out.push_back(static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F)));
    }
    return true;
}

// Without an early exit, so that the loop runs over whole words.
bool isAscii(const char* text, size_t length)
{
    unsigned char seen = 0;
    for (size_t i = 0; i < length; ++i)
        seen |= static_cast<unsigned char>(text[i]);
    return seen < 0x80;
}

// An element's name in ISO-8859-1, in place when it is ASCII, else in the scratch; false when it
// has a character beyond.
bool latin1Name(const char* utf8, std::string& scratch, std::string_view& name)
{
    // Names are short: one pass finds the end and whether all is ASCII.
    size_t length = 0;
    unsigned char seen = 0;
    for (; utf8[length] != '\0'; ++length)
        seen |= static_cast<unsigned char>(utf8[length]);
    name = {utf8, length};
    if (seen < 0x80)
        return true;
    if (!toLatin1(utf8, length, scratch))
        return false;
    name = scratch;
    return true;
}

// Runs a handler's work unless the parse already failed. No exception may cross expat's C
// frames, so running out of memory stops the parse and is thrown again once expat has returned.
template <typename Work>
void guarded(void* userData, Work work)
{
    ParseState& state = stateOf(userData);
    if (state.failed)
        return;
    try {
        work(state);
    } catch (const std::bad_alloc&) {
        state.outOfMemory = true;
        refuse(state);
    }
}

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char**)
{
    guarded(userData, [name](ParseState& state) {
        std::string_view latin1;
        if (state.depth == XmlParser::MAX_DEPTH || (state.root && !state.open)
            || !latin1Name(name, state.scratch, latin1)) {
            refuse(state);
            return;
        }
        ++state.depth;
        if (!state.root) {
            state.root = std::make_unique<XmlElement>(latin1, state.arenaSize);
            state.open = state.root.get();
        } else {
            state.open = state.open->addChild(latin1);
        }
    });
}

void XMLCALL onEnd(void* userData, const XML_Char*)
{
    guarded(userData, [](ParseState& state) {
        --state.depth;
        state.open = state.open->parent();
    });
}

void XMLCALL onText(void* userData, const XML_Char* text, int length)
{
    guarded(userData, [text, length](ParseState& state) {
        const auto size = static_cast<size_t>(length);
        if (isAscii(text, size))
            state.open->appendText(text, size);
        else if (toLatin1(text, size, state.scratch))
            state.open->appendText(state.scratch.data(), state.scratch.size());
        else
            refuse(state);
    });
}

// Our documents carry no document type; refusing it keeps entity declarations (and their
// expansion) out altogether.
void XMLCALL onDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    refuse(stateOf(userData));
}

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// One salt for the hash tables of every parse of the process, from one entropy read (expat would
// otherwise read entropy for each parse).
unsigned long hashSalt()
{
    static const unsigned long salt = [] {
        uint32_t word = 0;
        return platform::readEntropy(word) ? static_cast<unsigned long>(word) : 0UL; // 0: expat salts itself
    }();
    return salt;
}

// The thread's parser, made once and reset for each parse. Null when expat cannot be had.
XML_Parser threadParser()
{
    thread_local std::unique_ptr<XML_ParserStruct, ParserDeleter> parser;
    if (parser && !XML_ParserReset(parser.get(), "ISO-8859-1"))
        parser.reset();
    if (!parser)
        parser.reset(XML_ParserCreate("ISO-8859-1"));
    return parser.get();
}

// Fills the whole buffer from the start of the file; a file that ends sooner is an io_error.
void readWhole(const SystemFile& file, ByteBuffer& buffer)
{
    const int fd = platform::openFile(file.getPath(), O_RDONLY);
    if (fd < 0)
        throw io_error();
    uint8_t* data = buffer.getData();
    uint32_t left = buffer.getCapacity();
    while (left > 0) {
        const ssize_t count = platform::retryOnInterrupt([&] { return ::read(fd, data, left); });
        if (count <= 0) {
            platform::closeQuietly(fd);
            throw io_error();
        }
        data += count;
        left -= static_cast<uint32_t>(count);
    }
    platform::closeQuietly(fd);
}

} // namespace

std::unique_ptr<XmlElement> XmlParser::parse(const ByteBuffer& buffer)
{
    const XML_Parser parser = threadParser();
    if (!parser)
        throw std::bad_alloc();
    ParseState state(parser, buffer.getLimit());
    XML_SetHashSalt(parser, hashSalt());
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    XML_SetStartDoctypeDeclHandler(parser, onDoctype);

    // One call for any real document; XML_Parse takes an int length.
    const char* data = reinterpret_cast<const char*>(buffer.getData());
    uint32_t left = buffer.getLimit();
    XML_Status status;
    do {
        const int piece = static_cast<int>(std::min<uint32_t>(left, INT_MAX));
        left -= static_cast<uint32_t>(piece);
        status = XML_Parse(parser, data, piece, left == 0);
        data += piece;
    } while (status == XML_STATUS_OK && left > 0);

    if (state.outOfMemory)
        throw std::bad_alloc();
    if (status != XML_STATUS_OK || state.failed || !state.root)
        throw xml_parse_error();
    return std::move(state.root);
}

std::unique_ptr<XmlElement> XmlParser::parse(const SystemFile& file)
{
    if (!file.exists())
        throw io_error();
    ByteBuffer buffer(file.getSize());
    if (buffer.getCapacity() == 0)
        throw io_error();
    readWhole(file, buffer);
    return parse(buffer);
}
