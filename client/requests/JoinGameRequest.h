#pragma once

#include "client/requests/GameMasterRequest.h"
#include "client/requests/GameMasterRequestId.h"
#include "foundation/ids/NationId.h"
#include "foundation/wire/WireNumbers.h"

#include <string_view>
#include <vector>

namespace client {

// Asks to play the nations added, in the order added. The list goes out also when empty.
class JoinGameRequest final : public GameMasterRequest {
public:
    static constinit inline const GameMasterRequestId ID{wire::message::JOIN_GAME.request};
    static constexpr std::string_view NATION_LIST = "NationList";

    // Appends the nation; duplicates and the number of nations are the server's to judge.
    void addNation(const NationId& nation) { m_nations.push_back(nation); }

    void write(XmlWriter& writer) const override;

private:
    std::vector<NationId> m_nations;
};

} // namespace client
