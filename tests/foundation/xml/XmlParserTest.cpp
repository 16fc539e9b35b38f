/*
 * Checks what tree XmlParser builds from a document, which input it refuses, and that one parse
 * leaves no trace in the next. Most tests hand a string to parseText; others fill a ByteBuffer or
 * write a file to reach the remaining ways in. Bad content must raise xml_parse_error, while a
 * file that can't be read raises io_error. The nesting bound is tested from both sides, with
 * MAX_DEPTH accepted and one level more refused.
 */
#include "XmlTestSupport.h"
#include "foundation/system/SystemFile.h"
#include "foundation/system/io_error.h"
#include "foundation/xml/xml_parse_error.h"
#include "tests/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The outermost element counts as level one: nested(2) gives <A><A></A></A>.
std::string nested(unsigned depth)
{
    std::string text;
    for (unsigned i = 0; i < depth; ++i)
        text += "<A>";
    for (unsigned i = 0; i < depth; ++i)
        text += "</A>";
    return text;
}

} // namespace

TEST(XmlParserTest, TextNamesAndNestingLandInTheTree)
{
    struct Case {
        const char* what;
        std::string document;
        std::string rootText;
        std::string childText;
    };
    // All documents have a root A with a single child B, so one set of checks serves them all.
    // References are replaced once only: "&amp;lt;" yields the text "&lt;" and not "<". In the row
    // with the UTF-8 declaration, the bytes C3 and A9 stay two characters.
    const Case cases[] = {
        {"text around a child joins in the parent", "<A>x<B>y</B>z</A>", "xz", "y"},
        {"whitespace between elements stays", "<A>\n  <B>1</B>\n</A>", "\n  \n", "1"},
        {"references are replaced", "<A>&amp;&lt;&gt;&quot;&apos;<B>a&amp;lt;b</B></A>", "&<>\"'", "a&lt;b"},
        {"Latin-1 bytes come back as they were", DECLARATION + "<A>Z\xE9l<B>\xFC\xDF</B></A>", "Z\xE9l",
         "\xFC\xDF"},
        {"a UTF-8 declaration is still read as ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><A>\xC3\xA9<B/></A>", "\xC3\xA9", ""},
        {"character references up to U+00FF", "<A>&#233;&#xFF;&#9;<B>&#13;&#10;</B></A>", "\xE9\xFF\t",
         "\r\n"},
        {"a line end inside text becomes a line feed", "<A>a\r\nb<B>c\rd</B></A>", "a\nb", "c\nd"},
        {"attributes are dropped", "<A x=\"1\"><B y='2'></B></A>", "", ""},
        {"comments and processing instructions leave nothing", "<A><!-- c --><?pi x?><B><![CDATA[<&]]></B></A>",
         "", "<&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto root = parseText(c.document);
        EXPECT_EQ(root->name(), "A");
        EXPECT_EQ(root->parent(), nullptr);
        EXPECT_EQ(root->text(), c.rootText);
        // The child is dereferenced below, so a wrong count has to end the test here.
        ASSERT_EQ(root->countChildren(), 1u);
        const XmlElement* child = root->children().front();
        EXPECT_EQ(child->name(), "B");
        EXPECT_EQ(child->parent(), root.get());
        EXPECT_EQ(child->text(), c.childText);
        EXPECT_FALSE(child->hasChildren());
    }
}

TEST(XmlParserTest, ChildrenKeepDocumentOrder)
{
    const auto root = parseText("<Zel><A>1</A><B><C/><D/></B><A>2</A></Zel>");
    std::string names;
    // Each child adds its name, its own text and a comma. B adds no text because it holds only
    // elements, which gives "A1,B,A2,".
    for (const XmlElement* child : root->children())
        names += child->name() + child->text() + ",";
    EXPECT_EQ(names, "A1,B,A2,");
    const XmlElement* b = root->children()[1];
    ASSERT_EQ(b->countChildren(), 2u);
    EXPECT_EQ(b->children()[1]->name(), "D");
    EXPECT_EQ(b->children()[1]->parent()->parent(), root.get());
}

TEST(XmlParserTest, NamesComeBackAsTheyWere)
{
    const std::string longName(40, 'N');
    const auto root = parseText(DECLARATION + "<Z\xE9l><\xC4pfel/><" + longName + "/></Z\xE9l>");
    EXPECT_EQ(root->name(), "Z\xE9l");
    ASSERT_EQ(root->countChildren(), 2u);
    EXPECT_EQ(root->children()[0]->name(), "\xC4pfel");
    EXPECT_EQ(root->children()[1]->name(), longName);
}

TEST(XmlParserTest, MalformedOrRefusedInputIsAParseError)
{
    struct Case {
        const char* what;
        std::string document;
    };
    // Some rows are broken XML; others are well formed but refused on purpose, such as any
    // document type, nesting beyond the bound, or a reference above U+00FF, which has no single
    // byte to stand for it. The row with the zero byte passes its length, 12, because the string
    // would otherwise end at that byte and test a missing end tag instead. The nested entities
    // would expand to 10 * 8 * 8 * 4 = 2560 letters.
    const Case cases[] = {
        {"empty", ""},
        {"only a declaration", DECLARATION},
        {"only text", "hello"},
        {"truncated", DECLARATION + "<Zel><Type>ViewRequest</Type><Id>1"},
        {"end tag missing", "<Zel>"},
        {"crossed tags", "<A><B></A></B>"},
        {"a second root", "<Zel></Zel><Zel></Zel>"},
        {"text behind the root", "<Zel></Zel>junk"},
        {"an undefined entity", "<Zel>&nbsp;</Zel>"},
        {"a bare ampersand", "<Zel>a & b</Zel>"},
        {"a character reference above U+00FF", "<Zel>&#256;</Zel>"},
        {"the euro sign as a reference", "<Zel><A>&#x20AC;</A></Zel>"},
        {"a control character XML forbids", "<Zel>&#1;</Zel>"},
        {"a raw control character", std::string("<Zel>a\x01</Zel>")},
        {"a zero byte", std::string("<Zel>\0</Zel>", 12)},
        {"nesting deeper than allowed", nested(XmlParser::MAX_DEPTH + 1)},
        {"very deep nesting", nested(100000)},
        {"a document type with entity declarations",
         "<?xml version=\"1.0\"?><!DOCTYPE Zel [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><Zel>&c;&c;&c;&c;</Zel>"},
        {"an external entity", "<!DOCTYPE Zel [<!ENTITY x SYSTEM \"/etc/passwd\">]><Zel>&x;</Zel>"},
        {"any document type", "<!DOCTYPE Zel><Zel></Zel>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(parseText(c.document), xml_parse_error);
    }
}

TEST(XmlParserTest, NestingUpToTheBoundIsAccepted)
{
    const auto root = parseText(nested(XmlParser::MAX_DEPTH));
    const XmlElement* element = root.get();
    // Starts at one because the root is itself a level. The loop goes down the only branch until
    // an element has no children.
    unsigned depth = 1;
    while (element->hasChildren()) {
        element = element->children().front();
        ++depth;
    }
    EXPECT_EQ(depth, XmlParser::MAX_DEPTH);
}

TEST(XmlParserTest, ParsesOnlyUpToTheLimit)
{
    const std::string document = "<Zel><A>1</A></Zel>";
    ByteBuffer buffer(64);
    buffer.put(document + "<B>junk behind the limit");
    buffer.flip();
    // The first flip() set the limit behind the junk. Moving the position to the document's end
    // and flipping again pulls the limit back to 19, with the junk still in the buffer. Reading it
    // would be an error, as it stands behind the root.
    buffer.setPosition(static_cast<uint32_t>(document.size()));
    buffer.flip();
    ASSERT_EQ(buffer.getLimit(), document.size());
    const auto root = XmlParser::parse(buffer);
    EXPECT_EQ(root->countChildren(), 1u);
    EXPECT_EQ(buffer.getLimit(), document.size()) << "the buffer is not changed";

    ByteBuffer cut(64);
    cut.put(document);
    cut.flip();
    // Leaves <Zel><A>1< as the readable part. The rest of the document is still in memory, so a
    // parser that ignored the limit would succeed here.
    cut.setPosition(10);
    cut.flip();
    EXPECT_THROW(XmlParser::parse(cut), xml_parse_error);
}

// Parses share one parser and the blocks of their trees; none may see what an earlier one left.
TEST(XmlParserTest, EachParseStandsAloneAndATreeOutlivesItsThread)
{
    // Two failed parses come first, so the good ones after them show that an error leaves nothing
    // behind in the shared parser.
    EXPECT_THROW(parseText("<A><B></A>"), xml_parse_error);
    EXPECT_THROW(parseText("<!DOCTYPE A><A/>"), xml_parse_error);
    const auto first = parseText("<A><B>1</B></A>");
    std::unique_ptr<XmlElement> fromThread;
    // join() waits for the thread to end before its tree is used, so the tree is read, and later
    // freed, on a thread other than the one that built it.
    std::thread([&] { fromThread = parseText("<A><B>2</B><C>3</C></A>"); }).join();
    const auto second = parseText("<A><B>4</B></A>");
    EXPECT_EQ(first->children().front()->text(), "1");
    ASSERT_EQ(fromThread->countChildren(), 2u);
    EXPECT_EQ(fromThread->children().back()->text(), "3");
    // Frees one tree while first and second are alive. The parse that follows may use its memory
    // again, and second must still hold its own text afterwards.
    fromThread.reset();
    EXPECT_EQ(parseText("<A><C>5</C></A>")->children().front()->name(), "C");
    EXPECT_EQ(second->children().front()->text(), "4");
}

class XmlParserFileTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& contents) const
    {
        const std::string path = m_directory.path() + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path. Binary mode keeps the bytes exactly as given.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    TemporaryDirectory m_directory;
};

TEST_F(XmlParserFileTest, ReadsTheWholeFile)
{
    std::string document = "<Zel>";
    // Makes a file of roughly 124,000 bytes. Checking the count and the last value, 4999, shows
    // that its end was read too.
    for (int i = 0; i < 5000; ++i)
        document += "<NationId>" + std::to_string(i) + "</NationId>";
    document += "</Zel>";
    const auto root = XmlParser::parse(SystemFile(file("game.zel", DECLARATION + document)));
    EXPECT_EQ(root->countChildren(), 5000u);
    EXPECT_EQ(root->children().back()->text(), "4999");
}

TEST_F(XmlParserFileTest, FilesThatCannotBeReadWholeAreIoErrors)
{
    // A missing file, an empty file and a directory. An empty file counts as a read failure,
    // although an empty document in memory is a parse error.
    const std::string unreadable[] = {m_directory.path() + "/missing.zel", file("empty.zel", ""), m_directory.path()};
    for (const std::string& path : unreadable) {
        SCOPED_TRACE(path);
        EXPECT_THROW(XmlParser::parse(SystemFile(path)), io_error);
    }
    // This file can be read completely and only its content is incomplete, so the error comes from
    // the parser.
    EXPECT_THROW(XmlParser::parse(SystemFile(file("cut.zel", "<Zel><A>"))), xml_parse_error);
}
