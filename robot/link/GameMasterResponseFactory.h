#pragma once

#include "client/requests/GameMasterRequestId.h"
#include "client/requests/GameMasterResponseId.h"

#include <map>
#include <memory>
#include <optional>

class XmlReader;

namespace client {
class GameMasterResponse;
}

namespace robot {

// The robot's table of the responses it can receive: makes the kind a response number names and
// lets it read the rest of its document; and knows which response kind answers each request
// kind the robot sends.
class GameMasterResponseFactory {
public:
    GameMasterResponseFactory();

    // The reader stands just behind the document's "Id". Returns the response read, which the
    // caller owns. Throws bad_id (GameMasterResponseId::TYPE_NAME) for a number without kind,
    // reading nothing; xml_read_error or boost::bad_lexical_cast from the reading.
    std::unique_ptr<client::GameMasterResponse> create(const client::GameMasterResponseId& id, XmlReader& reader) const;

    // Whether the number names a kind of the table.
    bool knows(const client::GameMasterResponseId& id) const { return m_creators.contains(id); }

    // The response kind that answers the request kind; none for a request the robot cannot read
    // the answer of.
    std::optional<client::GameMasterResponseId> answerTo(const client::GameMasterRequestId& request) const;

private:
    using Creator = std::unique_ptr<client::GameMasterResponse> (*)();

    // Registers Response under Response::ID as the answer to Request; a number already taken
    // keeps its first kind.
    template <typename Request, typename Response>
    void addCreator();

    std::map<client::GameMasterResponseId, Creator> m_creators;
    std::map<client::GameMasterRequestId, client::GameMasterResponseId> m_answers;
};

} // namespace robot
