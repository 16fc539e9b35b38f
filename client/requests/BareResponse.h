#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"

#include <cstdint>

namespace client {

// A response kind with no body: the reason and the flag say all. The number only tells the
// kinds apart; whatever follows the flag is not looked at.
template <uint32_t NUMBER>
class BareResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{NUMBER};
};

} // namespace client
