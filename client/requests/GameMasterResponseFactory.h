#pragma once

#include "client/requests/GameMasterResponseId.h"

#include <map>
#include <memory>

class XmlReader;

namespace client {

class GameMasterResponse;

// Makes the response kind that a response number names and lets it read the rest of its
// document. The only table from response number to kind.
class GameMasterResponseFactory {
public:
    GameMasterResponseFactory();

    // The reader stands just behind the document's "Id". Returns the response read, which the
    // caller owns. Throws bad_id (GameMasterResponseId::TYPE_NAME) for a number without kind,
    // reading nothing; xml_read_error or boost::bad_lexical_cast from the reading, in which case
    // the half-read response is gone.
    std::unique_ptr<GameMasterResponse> create(const GameMasterResponseId& id, XmlReader& reader) const;

private:
    using Creator = std::unique_ptr<GameMasterResponse> (*)();

    // Registers Response under Response::ID; a number already taken keeps its first kind.
    template <typename Response>
    void addCreator();

    std::map<GameMasterResponseId, Creator> m_creators;
};

} // namespace client
