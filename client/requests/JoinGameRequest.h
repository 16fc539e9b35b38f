#pragma once

#include "client/GameMasterRequest.h"
#include "client/GameMasterRequestId.h"
#include "foundation/NationId.h"

#include <string_view>
#include <vector>

namespace client {

// Asks to play the nations added, in the order added. The list goes out also when empty.
class JoinGameRequest final : public GameMasterRequest {
public:
    static constinit inline const GameMasterRequestId ID{61};
    static constexpr std::string_view NATION_LIST = "NationList";

    // Appends the nation; duplicates and the number of nations are the server's to judge.
    void addNation(const NationId& nation) { m_nations.push_back(nation); }

    void write(XmlWriter& writer) const override;

private:
    std::vector<NationId> m_nations;
};

} // namespace client
