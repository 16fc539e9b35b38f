/*
 * Checks the exact text that a tree built by XmlWriter becomes once XmlFormatter has turned it
 * into bytes. A test fills a writer whose root is named Zel, formats the tree from getRoot() into
 * a ByteBuffer and compares the bytes, or the buffer's sizes, with values worked out by hand. The
 * expected declaration comes from the support header, so a change to the formatter's own constant
 * shows up as a failure. The last test takes the tree out of its writer and formats it alone.
 */
#include "XmlTestSupport.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWritable.h"
#include "foundation/xml/XmlWriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Dereferences the root unchecked, so it must not be called after release(), which leaves the
// writer with a null root.
std::string formatted(const XmlWriter& writer)
{
    return bytesOf(*XmlFormatter::format(*writer.getRoot()));
}

// A record that writes itself as a group of two values.
struct Stack : XmlWritable {
    void write(XmlWriter& writer) const override
    {
        // The end must match this begin: without it a second Stack written to the same writer
        // would nest inside the first.
        writer.beginElement("Stack");
        writer.write("Count", 3u);
        writer.write("Moved", false);
        writer.endElement();
    }
};

} // namespace

TEST(XmlWriterTest, DocumentsOfEachShapeFormatToExactBytes)
{
    struct Case {
        const char* what;
        std::function<void(XmlWriter&)> fill;
        std::string body;
    };
    const Case cases[] = {
        {"nothing", [](XmlWriter&) {}, "<Zel></Zel>"},
        {"a named unsigned value", [](XmlWriter& w) { w.write("Id", 5u); }, "<Zel><Id>5</Id></Zel>"},
        {"named values of every type",
         [](XmlWriter& w) {
             // A const char* converts to bool in preference to std::string, so the expected text
             // also proves that a literal is not taken for a boolean.
             w.write("Type", "ViewRequest");
             w.write("Id", std::string("12"));
             w.write("Delta", -7);
             w.write("Accepted", true);
             w.write("Ratio", 0.5);
         },
         "<Zel><Type>ViewRequest</Type><Id>12</Id><Delta>-7</Delta><Accepted>1</Accepted><Ratio>0.5</Ratio></Zel>"},
        {"unnamed values are named after their type",
         [](XmlWriter& w) {
             w.write(-1);
             w.write(true);
             w.write(false);
             w.write(4294967295u);
             w.write("text");
             w.write(std::string());
             // Sixteen digits are the fewest that read back as the same double, while 0.5 in the
             // case above gets no padding.
             w.write(1.0 / 3);
         },
         "<Zel><int32>-1</int32><boolean>1</boolean><boolean>0</boolean><uint32>4294967295</uint32>"
         "<string>text</string><string></string><double>0.3333333333333333</double></Zel>"},
        {"number limits",
         [](XmlWriter& w) {
             // The magnitude 2147483648 does not fit an int32, so code that negated the value
             // before printing it would overflow here.
             w.write(std::numeric_limits<int32_t>::min());
             w.write(0u);
             w.write(1e300);
         },
         "<Zel><int32>-2147483648</int32><uint32>0</uint32><double>1e+300</double></Zel>"},
        {"a list, then a sibling of the list",
         [](XmlWriter& w) {
             w.beginElement("List");
             w.write(1u);
             w.write(2u);
             w.write(3u);
             // Makes the root current again; without it After would become a fourth child of List.
             w.endElement();
             w.write("After", 4u);
         },
         "<Zel><List><uint32>1</uint32><uint32>2</uint32><uint32>3</uint32></List><After>4</After></Zel>"},
        {"an empty list",
         [](XmlWriter& w) {
             // An element with neither text nor children is still written as a pair of tags, not
             // in the short form <UnitList/>.
             w.beginElement("UnitList");
             w.endElement();
         },
         "<Zel><UnitList></UnitList></Zel>"},
        {"nested groups and writable objects",
         [](XmlWriter& w) {
             w.beginElement("Territory");
             w.write("Name", "Karelia");
             w.beginElement("Units");
             w.write(Stack());
             w.write(Stack());
             w.endElement();
             w.endElement();
         },
         "<Zel><Territory><Name>Karelia</Name><Units><Stack><Count>3</Count><Moved>0</Moved></Stack>"
         "<Stack><Count>3</Count><Moved>0</Moved></Stack></Units></Territory></Zel>"},
        {"ending the root keeps the root current",
         [](XmlWriter& w) {
             // Nothing is open but the root, which has no parent to go back to, so both calls
             // leave it current and Id still lands inside it.
             w.endElement();
             w.endElement();
             w.write("Id", 1u);
         },
         "<Zel><Id>1</Id></Zel>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlWriter writer("Zel");
        c.fill(writer);
        EXPECT_EQ(formatted(writer), DECLARATION + c.body);
    }
}

TEST(XmlWriterTest, EmptyDocumentIsFiftyFourBytes)
{
    XmlWriter writer("Zel");
    const auto buffer = XmlFormatter::format(*writer.getRoot());
    EXPECT_EQ(XmlFormatter::XML_DECLARATION, DECLARATION);
    EXPECT_EQ(XmlFormatter::XML_DECLARATION.size(), 43u);
    // The declaration's 43 bytes plus 11 for <Zel></Zel>, which is twice the three-letter name and
    // 5 bytes of brackets and slash.
    EXPECT_EQ(buffer->getLimit(), 54u);
}

TEST(XmlWriterTest, BufferIsSizedExactly)
{
    XmlWriter writer("Zel");
    writer.write("Type", "GameMasterResponse");
    writer.beginElement("List");
    // The ampersand is written as &amp;, so these three characters take seven bytes, the 7 in the
    // sum below.
    writer.write("a&b");
    writer.endElement();
    const auto buffer = XmlFormatter::format(*writer.getRoot());
    // Each element: 2 x name + 5 tag bytes + its escaped text.
    const size_t expected = 43 + (2 * 3 + 5) + (2 * 4 + 5 + 18) + (2 * 4 + 5) + (2 * 6 + 5 + 7);
    // The sum is 43 + 11 + 31 + 13 + 24 = 122. Capacity equal to limit means no spare bytes, and
    // position equal to limit means the buffer comes back filled and not rewound.
    EXPECT_EQ(buffer->getCapacity(), expected);
    EXPECT_EQ(buffer->getLimit(), expected);
    EXPECT_EQ(buffer->getPosition(), expected);
}

TEST(XmlWriterTest, TreeHoldsTheValuesAsGivenAndCanBeReleased)
{
    XmlWriter writer("Zel");
    writer.write("Name", "a&b<c");
    // The tree keeps the raw text; escaping belongs to formatting, so code reading the tree sees
    // the value as it was given.
    EXPECT_EQ(writer.getRoot()->children().front()->text(), "a&b<c");

    // Formatting twice would expose escaping done in place, where the second pass would turn &amp;
    // into &amp;amp;.
    const std::string once = formatted(writer);
    EXPECT_EQ(formatted(writer), once) << "formatting leaves the tree as it was";

    std::unique_ptr<XmlElement> tree = writer.release();
    EXPECT_EQ(writer.getRoot(), nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(bytesOf(*XmlFormatter::format(*tree)), once);
}
