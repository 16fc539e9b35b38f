#pragma once

#include "foundation/ids/Identifier.h"

namespace client {

// The number of a request kind, written as the element "Id". Request and response numbers are
// two separate numberings: a kind's two numbers often differ.
class GameMasterRequestId : public Identifier<GameMasterRequestId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "Id";
};

} // namespace client
