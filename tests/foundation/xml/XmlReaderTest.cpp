/*
 * Checks that XmlReader walks a tree in document order and turns element texts into values. A
 * reader stands before the next element: entering it requires its exact name and moves on, and
 * nothing has to be called to leave an element. Trees come from XmlWriter, from parsed text or are
 * built by hand. The failure tests separate a wrong name, which leaves the reader in place, from a
 * text that can't be converted, which still uses up the element.
 */
#include "XmlTestSupport.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlReadable.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/xml/xml_read_error.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A record that reads the group its twin in the writer test writes.
struct Stack : XmlReadable {
    uint32_t count = 0;
    // Starts as true so that reading false makes a visible difference.
    bool moved = true;
    void read(XmlReader& reader) override
    {
        // Enters its own element first and then reads the fields in the order they were written;
        // any other order would throw.
        reader.enter("Stack");
        reader.read("Count", count);
        reader.read("Moved", moved);
    }
};

} // namespace

TEST(XmlReaderTest, ReadsBackWhatTheWriterWroteInOrder)
{
    XmlWriter writer("Zel");
    writer.write("Type", "ViewRequest");
    writer.write("Id", 42u);
    writer.write(-5);
    writer.write(true);
    writer.write("Name", "a&b<c]]>d\xE9");
    writer.write(2.5);
    writer.beginElement("Stacks");
    // Gives the counts 0, 1 and 2, with moved true only for the middle one.
    for (int i = 0; i < 3; ++i) {
        writer.beginElement("Stack");
        writer.write("Count", static_cast<uint32_t>(i));
        writer.write("Moved", i == 1);
        writer.endElement();
    }
    writer.endElement();
    writer.beginElement("Empty");
    writer.endElement();
    writer.write("Last", 9u);
    // Goes through the formatted bytes and the parser, so escaping and number texts are covered as
    // well as the reader.
    const auto root = XmlParser::parse(*XmlFormatter::format(*writer.getRoot()));

    XmlReader reader(*root);
    ASSERT_TRUE(reader.hasNext());
    reader.enter("Zel");
    std::string type, name;
    uint32_t id = 0, last = 0;
    int32_t delta = 0;
    bool flag = false;
    double ratio = 0;
    reader.read("Type", type);
    reader.read("Id", id);
    // Reads without a name follow the order of the unnamed writes, and the variable's type has to
    // fit the value written there.
    reader.read(delta);
    reader.read(flag);
    reader.read("Name", name);
    reader.read(ratio);
    EXPECT_EQ(type, "ViewRequest");
    EXPECT_EQ(id, 42u);
    EXPECT_EQ(delta, -5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(name, "a&b<c]]>d\xE9");
    EXPECT_EQ(ratio, 2.5);

    reader.enter("Stacks");
    ASSERT_TRUE(reader.hasChildren());
    // Counts the children of the element just entered, which lets the vector be sized before its
    // records are read.
    const size_t count = reader.countChildren();
    ASSERT_EQ(count, 3u);
    std::vector<Stack> stacks(count);
    for (Stack& stack : stacks)
        reader.read(stack);
    EXPECT_EQ(stacks[2].count, 2u);
    EXPECT_FALSE(stacks[0].moved);
    EXPECT_TRUE(stacks[1].moved);

    // The failed attempt must not move the reader, or entering "Empty" next would throw.
    EXPECT_FALSE(reader.tryEnter("Missing")) << "an absent optional element";
    reader.enter("Empty");
    EXPECT_FALSE(reader.hasChildren());
    EXPECT_EQ(reader.countChildren(), 0u);
    reader.read("Last", last);
    EXPECT_EQ(last, 9u);
    EXPECT_FALSE(reader.hasNext());
    EXPECT_FALSE(reader.tryEnter("Last"));
    Stack stack;
    // Nothing is left, so the enter() inside Stack::read throws.
    EXPECT_THROW(reader.read(stack), xml_read_error);
}

// Each case enters the names in turn on <Zel><A><B></B></A><C></C></Zel>; the last one fails.
TEST(XmlReaderTest, RefusesElementsOutOfOrderOrMisnamed)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    // Names must match exactly, including case and length. Order is that of the document: after
    // Zel and A the next element is B, so C is refused although it exists. In "past the end" the
    // first four names use up the tree and the fifth finds nothing.
    const Case cases[] = {
        {"a wrong root", {"Root"}},
        {"a root named in another case", {"zel"}},
        {"a child before its root", {"A"}},
        {"a sibling before the child of the element entered", {"Zel", "A", "C"}},
        {"an element skipped", {"Zel", "B"}},
        {"an element read twice", {"Zel", "A", "A"}},
        {"past the end", {"Zel", "A", "B", "C", "C"}},
        {"a prefix of the name", {"Ze"}},
        {"an empty name at the end", {"Zel", "A", "B", "C", ""}},
    };
    const auto root = parseText("<Zel><A><B></B></A><C></C></Zel>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlReader reader(*root);
        // Enters all names but the last and expects them to succeed. With a single name the loop
        // does not run.
        for (size_t i = 0; i + 1 < c.names.size(); ++i)
            reader.enter(c.names[i]);
        EXPECT_THROW(reader.enter(c.names.back()), xml_read_error);
        // The same refusal without an exception: tryEnter reports by its result what enter throws.
        EXPECT_FALSE(reader.tryEnter(c.names.back()));
    }
}

TEST(XmlReaderTest, AFailedEnterLeavesTheReaderWhereItWas)
{
    const auto root = parseText("<Zel><NationId>1</NationId><TeamId>2</TeamId></Zel>");
    XmlReader reader(*root);
    reader.enter("Zel");
    uint32_t value = 0;
    // NationId is next, so asking for TeamId fails. Both values can still be read in order
    // afterwards, which proves that neither failed attempt skipped anything.
    EXPECT_THROW(reader.read("TeamId", value), xml_read_error);
    EXPECT_FALSE(reader.tryEnter("TeamId"));
    reader.read("NationId", value);
    EXPECT_EQ(value, 1u);
    reader.read("TeamId", value);
    EXPECT_EQ(value, 2u);
}

TEST(XmlReaderTest, NumbersAndBooleansMustBeTheWholeText)
{
    struct Case {
        const char* text;
        bool isUnsigned;
        bool isSigned;
        bool isBoolean;
    };
    // The limits are tested on both sides: 4294967295 is the largest uint32_t and 4294967296 is
    // one too many, while -2147483648 is the smallest int32_t. For unsigned, "-1" must fail and
    // not wrap round to a large number. Spaces, a plus sign and trailing letters are refused, and
    // a boolean is only "0" or "1".
    const Case cases[] = {
        {"7", true, true, false},
        {"0", true, true, true},
        {"1", true, true, true},
        {"4294967295", true, false, false},
        {"4294967296", false, false, false},
        {"-1", false, true, false},
        {"-2147483648", false, true, false},
        {"-2147483649", false, false, false},
        {"", false, false, false},
        {" 7", false, false, false},
        {"7 ", false, false, false},
        {"+7", false, false, false},
        {"07x", false, false, false},
        {"a", false, false, false},
        {"true", false, false, false},
        {"1.0", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        XmlElement root("Zel");
        // These are the element names that the unnamed reads below expect, in the same order as
        // those reads.
        for (const char* name : {"uint32", "int32", "boolean"})
            root.addChild(name)->appendText(c.text, std::char_traits<char>::length(c.text));
        XmlReader reader(root);
        reader.enter("Zel");
        uint32_t u = 0;
        int32_t i = 0;
        bool b = false;
        if (c.isUnsigned)
            EXPECT_NO_THROW(reader.read(u));
        else
            EXPECT_THROW(reader.read(u), boost::bad_lexical_cast);
        if (c.isSigned)
            EXPECT_NO_THROW(reader.read(i));
        else
            EXPECT_THROW(reader.read(i), boost::bad_lexical_cast);
        if (c.isBoolean)
            EXPECT_NO_THROW(reader.read(b));
        else
            EXPECT_THROW(reader.read(b), boost::bad_lexical_cast);
        // Unlike a wrong name, a bad text does not hold the reader back: all three elements are
        // behind it whatever their reads did.
        EXPECT_FALSE(reader.hasNext()) << "each element is entered even when its text fails";
    }
}

TEST(XmlReaderTest, DoublesReadWhatTheWriterWrites)
{
    // The values include a fraction with no exact decimal form and one that needs an exponent, so
    // a writer that cut digits would show.
    for (double value : {0.0, -1.5, 1.0 / 3, 1e300, 123456789.125}) {
        SCOPED_TRACE(value);
        XmlWriter writer("Zel");
        writer.write(value);
        XmlReader reader(*writer.getRoot());
        reader.enter("Zel");
        // A value that is not in the list, so a read that stored nothing would fail the
        // comparison.
        double read = -99;
        reader.read(read);
        EXPECT_DOUBLE_EQ(read, value);
    }
}
