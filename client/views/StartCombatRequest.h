#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"

#include <cstdint>
#include <vector>

namespace client {

// The combat phase begins: the attacking aircraft that antiaircraft guns shot down during the
// combat movement, the battle sites, and a rocket attack on a treasury if there was one.
class StartCombatRequest final : public ViewRequestKind<ViewRequestId::START_COMBAT> {
public:
    uint32_t getFighterKills() const { return m_fighterKills; }
    uint32_t getBomberKills() const { return m_bomberKills; }
    // The "RocketAttack" element was there; without it nation and damage stay 0.
    bool hasRocketAttack() const { return m_rocketAttack; }
    const NationId& getRocketNationId() const { return m_rocketNationId; }
    uint32_t getRocketDamage() const { return m_rocketDamage; }
    size_t getBattleSiteCount() const { return m_battleSites.size(); }
    const TerritoryId& getBattleSite(size_t index) const { return m_battleSites[index]; }

    // Two "uint32", the required "BattleSites", then the optional "RocketAttack" holding the
    // NationId and one "uint32".
    void read(XmlReader& reader) override;

private:
    uint32_t m_fighterKills = 0;
    uint32_t m_bomberKills = 0;
    bool m_rocketAttack = false;
    NationId m_rocketNationId;
    uint32_t m_rocketDamage = 0;
    std::vector<TerritoryId> m_battleSites;
};

} // namespace client
