#pragma once

#include "foundation/TerritoryId.h"

// A request about the battle at one site; the combat phase checks the site before the battle
// sees the request.
class BattleRequest {
public:
    BattleRequest() = default;
    explicit BattleRequest(const TerritoryId& site) : m_site(site) {}
    virtual ~BattleRequest() = default;

    // The battle's site.
    const TerritoryId& getSiteId() const { return m_site; }

private:
    TerritoryId m_site;
};
