#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/xml/XmlWritable.h"
#include "foundation/xml/XmlWriter.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The overview of the battles to fight: the sites still to resolve, the aircraft that
// anti-aircraft guns shot down on the way and the rocket attack of the turn.

namespace combat_views {
using BattleSites = AlwaysWrittenList<view_names::BATTLE_SITES, TerritoryId>;

// The nation whose treasury a rocket attack hit and the amount taken; nothing at all is written
// while there was no attack.
class RocketAttack : public XmlWritable {
public:
    void set(const NationId& nation, uint32_t amount)
    {
        m_present = true;
        m_nation = nation;
        m_amount = amount;
    }

    void write(XmlWriter& writer) const override
    {
        if (!m_present)
            return;
        writer.beginElement(view_names::ROCKET_ATTACK);
        writer.write(m_nation);
        writer.write(m_amount);
        writer.endElement();
    }

private:
    bool m_present = false;
    NationId m_nation;
    uint32_t m_amount = 0;
};
} // namespace combat_views

// Opens the overview: fighters, then bombers shot down, the battle sites, the rocket attack.
class StartCombatRequest
    : public ViewKind<ViewRequestId::START_COMBAT, uint32_t, uint32_t, combat_views::BattleSites,
                      combat_views::RocketAttack> {
public:
    StartCombatRequest(uint32_t fightersLost, uint32_t bombersLost)
        : ViewKind(fightersLost, bombersLost, combat_views::BattleSites(), combat_views::RocketAttack())
    {
    }
    void setRocketAttack(const NationId& nation, uint32_t amount) { field<combat_views::RocketAttack>().set(nation, amount); }
    void addBattleSite(const TerritoryId& site) { field<combat_views::BattleSites>().add(site); }
};

// The battle sites still to resolve.
class UpdateCombatRequest : public ViewKind<ViewRequestId::UPDATE_COMBAT, combat_views::BattleSites> {
public:
    UpdateCombatRequest() : ViewKind(combat_views::BattleSites()) {}
    void addBattleSite(const TerritoryId& site) { field<combat_views::BattleSites>().add(site); }
};
