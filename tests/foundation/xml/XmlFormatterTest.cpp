/*
 * Checks the bytes XmlFormatter produces and that XmlParser turns them back into the same tree.
 * Trees come from XmlWriter or from parsing a document, are formatted into a buffer and compared
 * as whole strings. Other checks cover the full range of single-byte characters and a tree far
 * deeper than the parser accepts.
 */
#include "XmlTestSupport.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/xml/xml_parse_error.h"

#include <gtest/gtest.h>

namespace {

// A value written without a name lands in an element called "string", so "a" gives the declaration
// followed by <Zel><string>a</string></Zel>.
std::string formattedString(const std::string& value)
{
    XmlWriter writer("Zel");
    writer.write(value);
    return bytesOf(*XmlFormatter::format(*writer.getRoot()));
}

std::string allLatin1Bytes()
{
    std::string text;
    // The counter is an int because a char could not pass 0xFF and the loop would not end. The
    // result holds 224 characters.
    for (int c = 0x20; c <= 0xFF; ++c)
        text.push_back(static_cast<char>(c));
    return text;
}

} // namespace

// How each text is written, and what a parse of that document gives back.
TEST(XmlFormatterTest, TextsAreEscapedAndSurviveTheirOwnParser)
{
    struct Case {
        const char* what;
        std::string value;
        std::string written;
        std::string readBack;
    };
    // A ">" is escaped only directly after "]]", so in "]>]]]>]" the first stays and the second
    // becomes a reference. A carriage return needs a reference because a parser turns a raw one
    // into a line feed. The control character literal is split before "b", which would otherwise
    // count as another hex digit, and its length of 10 takes in the closing zero byte, which is
    // dropped too.
    const Case cases[] = {
        {"plain", "Germany", "Germany", "Germany"},
        {"empty", "", "", ""},
        {"ampersand and less-than", "a&b<c>d", "a&amp;b&lt;c>d", "a&b<c>d"},
        {"a reference is written as text", "&lt;", "&amp;lt;", "&lt;"},
        {"the end of a CDATA section", "x]]>y", "x]]&gt;y", "x]]>y"},
        {"brackets alone stay", "]>]]]>]", "]>]]]&gt;]", "]>]]]>]"},
        {"tab and line feed stay", "a\tb\nc", "a\tb\nc", "a\tb\nc"},
        {"a carriage return becomes a reference", "a\r\nb\r", "a&#13;\nb&#13;", "a\r\nb\r"},
        {"forbidden control characters are dropped", std::string("a\x01\x08\x0B\x0C\x1F" "b\0c", 10), "abc", "abc"},
        {"Latin-1 letters go out as single bytes", "Z\xE9l \xC4gypten \xDF\xFF", "Z\xE9l \xC4gypten \xDF\xFF",
         "Z\xE9l \xC4gypten \xDF\xFF"},
        {"every printable ISO-8859-1 byte but the escaped", "\x7F\x80\x9F\xA0", "\x7F\x80\x9F\xA0", "\x7F\x80\x9F\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = formattedString(c.value);
        EXPECT_EQ(document, DECLARATION + "<Zel><string>" + c.written + "</string></Zel>");
        const auto root = parseText(document);
        // Stops here if there is no child, since front() on an empty list is undefined.
        ASSERT_EQ(root->countChildren(), 1u);
        EXPECT_EQ(root->children().front()->text(), c.readBack);
    }
}

TEST(XmlFormatterTest, EveryLatin1CharacterRoundTrips)
{
    const std::string text = allLatin1Bytes() + "\t\n\r";
    const auto root = parseText(formattedString(text));
    EXPECT_EQ(root->children().front()->text(), text);
}

TEST(XmlFormatterTest, ParseThenFormatGivesTheSameBytes)
{
    // The bytes can match only because these documents are already in the formatter's own form:
    // empty elements have a start and an end tag, and nothing is escaped without need.
    const std::string documents[] = {
        "<Zel></Zel>",
        "<Zel><Type>ViewRequest</Type><Id>7</Id><List></List></Zel>",
        "<Zel><A><B><C>1</C></B><B></B></A><string>a&amp;b&lt;c>d]]&gt;e&#13;\n\xE9</string></Zel>",
        "<Zel><Territories><Territory><TerritoryId>41</TerritoryId><Units><Unit><UnitType>1</UnitType>"
        "<uint32>3</uint32></Unit></Units></Territory></Territories></Zel>",
    };
    for (const std::string& body : documents) {
        SCOPED_TRACE(body);
        const std::string document = DECLARATION + body;
        EXPECT_EQ(bytesOf(*XmlFormatter::format(*parseText(document))), document);
    }
}

TEST(XmlFormatterTest, DeepTreesFormatWithoutRecursion)
{
    XmlWriter writer("Zel");
    for (int i = 0; i < 100000; ++i)
        writer.beginElement("A");
    const auto buffer = XmlFormatter::format(*writer.getRoot());
    // The declaration takes 43 bytes, <Zel></Zel> takes 11, and each <A></A> adds 7, which makes
    // 700054.
    EXPECT_EQ(buffer->getLimit(), 43u + 11 + 100000u * 7);
    EXPECT_THROW(XmlParser::parse(*buffer), xml_parse_error) << "deeper than the parser accepts";
}
