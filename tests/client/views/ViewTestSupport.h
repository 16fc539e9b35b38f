#pragma once

#include "client/views/ViewReading.h"
#include "client/views/ViewRequestId.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/xml/xml_read_error.h"
#include "tests/foundation/xml/XmlTestSupport.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <gtest/gtest.h>
#include <string>

using namespace client;

// A view document as the server writes it: the declaration, then "Zel" holding "Type", "Id"
// and the body, without whitespace.
inline std::string viewDocument(uint32_t id, const std::string& body)
{
    return DECLARATION + "<Zel><Type>ViewRequest</Type><Id>" + std::to_string(id) + "</Id>" + body + "</Zel>";
}

// Reads the document as a connection and a handler do: "Zel", "Type" and "Id" first, then the
// record when anything follows. The number must be the record's own. Read failures pass on.
template <class Record>
Record readView(const std::string& document)
{
    const auto root = parseText(document);
    XmlReader reader(*root);
    reader.enter("Zel");
    std::string type;
    reader.read("Type", type);
    EXPECT_EQ(type, "ViewRequest");
    ViewRequestId id;
    reader.read(id);
    Record record;
    EXPECT_EQ(id, record.getId());
    readViewRecord(reader, record);
    return record;
}

template <class Record>
Record readBody(uint32_t id, const std::string& body)
{
    return readView<Record>(viewDocument(id, body));
}

// The document a client posts to itself from a record: "Type", "Id", then the record's body.
inline std::string postedDocument(const ViewRequest& view)
{
    XmlWriter writer("Zel");
    writer.write("Type", "ViewRequest");
    writer.write(view.getId());
    writer.write(view);
    return bytesOf(*XmlFormatter::format(*writer.getRoot()));
}

// How reading a document ends.
enum class Outcome { READS, READ_ERROR, BAD_CAST };

template <class Read>
void expectOutcome(Read&& read, Outcome outcome)
{
    switch (outcome) {
    case Outcome::READS:
        EXPECT_NO_THROW(read());
        break;
    case Outcome::READ_ERROR:
        EXPECT_THROW(read(), xml_read_error);
        break;
    case Outcome::BAD_CAST:
        EXPECT_THROW(read(), boost::bad_lexical_cast);
        break;
    }
}
