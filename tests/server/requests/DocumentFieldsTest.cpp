// The views and the responses write their bodies with one set of field helpers, so a file may
// hold both kinds of document.
#include "foundation/containers/ByteBuffer.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFields.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "server/requests/GetUnitCostResponse.h"
#include "server/views/ProgressViews.h"
#include "server/views/ViewFields.h"
#include "server/views/ViewRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Takes what XmlFormatter::format gives and returns only the markup after the XML declaration, so
// that the expected strings below can begin at the root element.
std::string textOf(const ByteBuffer& bytes)
{
    // The buffer's bytes carry no terminator to rely on, so the length is taken from getLimit().
    const std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getLimit());
    // Cuts by length without comparing, so the text must begin with exactly this declaration. A
    // text shorter than it would make substr throw.
    return text.substr(XmlFormatter::XML_DECLARATION.size());
}

std::string textOf(const XmlWriter& writer)
{
    return textOf(*XmlFormatter::format(*writer.getRoot()));
}

TEST(DocumentFields, AResponseAndAViewWrittenSideBySide)
{
    XmlWriter response("Zel");
    GetUnitCostResponse cost;
    cost.setCost(12);
    cost.write(response);
    // Neither setAccepted nor setReason was called, so the head shows reason 1 and flag 0, and the
    // cost follows it as a plain uint32.
    EXPECT_EQ(textOf(response), "<Zel><Id>58</Id><ReasonId>1</ReasonId><boolean>0</boolean><uint32>12</uint32></Zel>");

    // The two numbers differ, so a swap of the fields would show in the text.
    const UpdateNationRequest nation(NationId::JAPAN, 7, 9);
    EXPECT_EQ(textOf(*formatViewRequest(nation)),
              "<Zel><Type>ViewRequest</Type><Id>140</Id><NationId>2</NationId><uint32>7</uint32><uint32>9</uint32></Zel>");
}

TEST(DocumentFields, FieldsReadBackInTheOrderWritten)
{
    XmlWriter writer("Zel");
    // Each element is named after the C++ type of its value, so the explicit uint32_t and int32_t
    // decide the tags.
    writeFields(writer, uint32_t{7}, int32_t{-2}, true, std::string("Tobruk"), TerritoryId(3));
    const std::string text = textOf(writer);
    EXPECT_EQ(text, "<Zel><uint32>7</uint32><int32>-2</int32><boolean>1</boolean><string>Tobruk</string>"
                    "<TerritoryId>3</TerritoryId></Zel>");

    // The parser is fed the text without its declaration.
    ByteBuffer bytes(static_cast<uint32_t>(text.size()));
    bytes.put(text);
    const auto root = XmlParser::parse(bytes);
    XmlReader reader(*root);
    reader.enter("Zel");
    uint32_t count = 0;
    int32_t offset = 0;
    bool flag = false;
    std::string name;
    TerritoryId territory;
    // Types and order must repeat those of writeFields, since the elements carry type names and
    // not the variables' names.
    readFields(reader, count, offset, flag, name, territory);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(offset, -2);
    EXPECT_TRUE(flag);
    EXPECT_EQ(name, "Tobruk");
    EXPECT_EQ(territory, TerritoryId(3));
}

} // namespace
