/*
 * Pins both ends of the message envelope: how the request number is read from "Id" after "Type",
 * and what head a response writes before its body. The reading half parses small documents and
 * sorts the results into three outcomes. The writing half applies a few decisions to a fresh
 * JoinGameResponse and compares the whole document. Both run through tables, with the case's name
 * put into the trace of a failure.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/ids/ReasonId.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/xml/xml_read_error.h"
#include "server/requests/GameMasterRequestId.h"
#include "server/requests/JoinGameResponse.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Keeps a missing or misplaced element apart from one whose text is no valid number, because the
// two come as different exceptions.
enum class Outcome { READ, MISSING, NOT_A_NUMBER };

// One reading case: the markup placed after "Type", and what must come of it.
struct Envelope {
    const char* what;
    std::string afterType;
    Outcome outcome;
    // Stays 0 for the failing cases, as readId leaves its argument alone then.
    uint32_t id;
};

// Reads a document up to its number and turns the exceptions into an Outcome. Only the two
// expected kinds are caught, so any other failure ends the test with its own message.
Outcome readId(const std::string& afterType, uint32_t& id)
{
    const std::string document = "<Zel><Type>GameMasterRequest</Type>" + afterType + "</Zel>";
    ByteBuffer bytes(static_cast<uint32_t>(document.size()));
    bytes.put(document);
    const auto root = XmlParser::parse(bytes);
    XmlReader reader(*root);
    reader.enter("Zel");
    std::string type;
    // Read outside the try block, so that trouble with "Type" is not counted as a missing "Id".
    reader.read("Type", type);
    GameMasterRequestId number;
    try {
        reader.read(number);
    } catch (const xml_read_error&) {
        return Outcome::MISSING;
    } catch (const boost::bad_lexical_cast&) {
        return Outcome::NOT_A_NUMBER;
    }
    // Reached only after a successful read.
    id = number.value();
    return Outcome::READ;
}

// A number is read whether or not a kind has it; only a broken "Id" is a reading failure.
TEST(MessageEnvelope, TheRequestNumberIsTheDecimalTextOfId)
{
    // The limit is that of 32 bits: 4294967295 is read and 4294967296 is refused. A bare
    // boost::lexical_cast would wrap "-1" to 4294967295 for an unsigned type, so the sign case
    // pins that this does not happen.
    const Envelope cases[] = {
        {"a kind's number", "<Id>61</Id><NationList/>", Outcome::READ, 61},
        {"the number no kind has", "<Id>5</Id>", Outcome::READ, 5},
        {"the largest number", "<Id>4294967295</Id>", Outcome::READ, 4294967295u},
        {"no Id", "", Outcome::MISSING, 0},
        {"another element first", "<UnitId>1</UnitId><Id>1</Id>", Outcome::MISSING, 0},
        {"a name in another case", "<ID>1</ID>", Outcome::MISSING, 0},
        {"letters", "<Id>one</Id>", Outcome::NOT_A_NUMBER, 0},
        {"no text", "<Id></Id>", Outcome::NOT_A_NUMBER, 0},
        {"a sign", "<Id>-1</Id>", Outcome::NOT_A_NUMBER, 0},
        {"too large", "<Id>4294967296</Id>", Outcome::NOT_A_NUMBER, 0},
        {"a space", "<Id> 1</Id>", Outcome::NOT_A_NUMBER, 0},
    };
    for (const Envelope& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t id = 0;
        EXPECT_EQ(readId(c.afterType, id), c.outcome);
        EXPECT_EQ(id, c.id);
    }
}

// One writing case: what is done to the response, and the head that must follow.
struct Decision {
    const char* what;
    std::function<void(GameMasterResponse&)> decide;
    std::string head;
};

// JoinGame's response number differs from its request number (61).
TEST(MessageEnvelope, AResponseHeadCarriesItsNumberReasonAndFlag)
{
    const Decision cases[] = {
        {"undecided", [](GameMasterResponse&) {}, "<Id>46</Id><ReasonId>1</ReasonId><boolean>0</boolean>"},
        {"accepted", [](GameMasterResponse& r) { r.setAccepted(); },
         "<Id>46</Id><ReasonId>1</ReasonId><boolean>1</boolean>"},
        {"refused with a reason", [](GameMasterResponse& r) { r.setReason(ReasonId::TOO_FEW_CASUALTIES); },
         "<Id>46</Id><ReasonId>5</ReasonId><boolean>0</boolean>"},
        {"a later reason replaces the first",
         [](GameMasterResponse& r) {
             r.setReason(ReasonId::TOO_FEW_CASUALTIES);
             r.setReason(ReasonId::BATTLE_IN_PROGRESS);
         },
         "<Id>46</Id><ReasonId>9</ReasonId><boolean>0</boolean>"},
        {"a reason leaves acceptance alone",
         [](GameMasterResponse& r) {
             r.setAccepted();
             r.setReason(ReasonId::FILE_EXISTS);
         },
         "<Id>46</Id><ReasonId>8</ReasonId><boolean>1</boolean>"},
    };
    for (const Decision& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so no reason or flag carries over from the one before.
        JoinGameResponse response;
        c.decide(response);
        XmlWriter writer("Zel");
        writer.write(response);
        const auto bytes = XmlFormatter::format(*writer.getRoot());
        const std::string document(reinterpret_cast<const char*>(bytes->getData()), bytes->getLimit());
        // The whole document is compared, which also shows that this response writes nothing after
        // its head.
        EXPECT_EQ(document, std::string(XmlFormatter::XML_DECLARATION) + "<Zel>" + c.head + "</Zel>");
    }
}

} // namespace
