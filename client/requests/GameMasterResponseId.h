#pragma once

#include "foundation/ids/Identifier.h"

namespace client {

// The number of a response kind, read from the element "Id"; the key of the response factory.
class GameMasterResponseId : public Identifier<GameMasterResponseId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "Id";
    // What bad_id names when a number has no response kind.
    static constexpr const char* TYPE_NAME = "GameMasterResponseId";
};

} // namespace client
