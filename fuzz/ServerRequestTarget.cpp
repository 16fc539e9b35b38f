// The server's request reader and dispatcher over any document, as a player's request is
// handled: the envelope ("Zel", "Type", "Id"), then the dispatch of its kind to a GameMaster
// that records its calls. Every way the game may answer is tried. A request is carried out at
// most once; one the response refuses has left the game as it was, apart from the session
// closed after a failure inside the game; every response is a document of ours.

#include "fuzz/FuzzSupport.h"

#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "server/requests/GameMasterRequestId.h"
#include "server/requests/RequestDispatcher.h"
#include "tests/server/requests/RecordingGameMaster.h"
#include "tests/support/SeatedPlayer.h"

#include <array>
#include <optional>
#include <vector>

namespace {

using Answer = RecordingGameMaster::Answer;

// Positions the reader behind "Id"; nothing when the envelope is broken.
std::optional<GameMasterRequestId> readEnvelope(XmlReader& reader)
{
    try {
        reader.enter("Zel");
        std::string type;
        reader.read("Type", type);
        GameMasterRequestId id;
        reader.read(id);
        return id;
    } catch (...) {
        return std::nullopt;
    }
}

// Whether the response document holds the accepted flag set; nothing for no response at all.
std::optional<bool> acceptedIn(const ByteBuffer& document)
{
    const auto tree = XmlParser::parse(document);
    fuzz::require(tree->name() == "Zel", "the response's root is Zel");
    if (tree->countChildren() == 1)
        return std::nullopt;
    fuzz::require(tree->countChildren() >= 4, "a response has Type, Id, ReasonId and its flag");
    const XmlElement* flag = *(tree->children().begin() + 3);
    fuzz::require(flag->name() == "boolean", "the fourth element is the flag");
    return flag->text() == "1";
}

void dispatchWith(Answer answer, bool connected, const XmlElement& tree)
{
    RecordingGameMaster gameMaster;
    gameMaster.answer = answer;
    RequestDispatcher dispatcher(gameMaster);
    SeatedPlayer player(std::vector<NationId>{});
    if (connected)
        player.setConnected();
    gameMaster.expectedSender = &player;

    XmlReader reader(tree);
    const auto id = readEnvelope(reader);
    if (!id)
        return;
    XmlWriter writer("Zel");
    writer.write("Type", "GameMasterResponse");
    dispatcher.dispatch(*id, &player, reader, writer);
    const auto accepted = acceptedIn(*XmlFormatter::format(*writer.getRoot()));
    const auto& calls = gameMaster.calls;

    if (!accepted) {
        fuzz::require(calls.empty(), "a number without kind calls nothing");
        return;
    }
    fuzz::require(connected || *id == GameMasterRequestId::CONNECT || calls.empty(),
                  "only Connect is carried out for a player not connected");
    fuzz::require(calls.size() <= 2, "a request is carried out at most once");
    switch (answer) {
    case Answer::NOTHING:
        fuzz::require(!*accepted && calls.size() <= 1, "a response left alone is refused");
        break;
    case Answer::ACCEPT:
    case Answer::FILL:
        fuzz::require(*accepted == (calls.size() == 1), "accepted exactly when carried out");
        break;
    case Answer::UNKNOWN_ID:
        fuzz::require(!*accepted && calls.size() <= 1, "an unknown id refuses the request");
        break;
    case Answer::FAULT:
        fuzz::require(!*accepted, "a failure inside the game refuses the request");
        fuzz::require(calls.empty() || (calls.size() == 2 && calls[1] == "closeSession"),
                      "a failure inside the game closes the session once");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    if (!tree)
        return 0;
    constexpr std::array answers = {Answer::NOTHING, Answer::ACCEPT, Answer::FILL, Answer::UNKNOWN_ID, Answer::FAULT};
    for (const Answer answer : answers)
        for (const bool connected : {true, false})
            dispatchWith(answer, connected, *tree);
    return 0;
}
