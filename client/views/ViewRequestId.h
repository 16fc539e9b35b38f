#pragma once

#include "foundation/Identifier.h"

namespace client {

// The number of a view kind, read from and written as the document's "Id". Ordered by value, so
// it can key the table of view handlers.
class ViewRequestId : public Identifier<ViewRequestId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "Id";

    static const ViewRequestId REFRESH;
    static const ViewRequestId STOP_PURCHASING;
    static const ViewRequestId UPDATE_TURN;
    static const ViewRequestId CLOSE_VIEW;
    static const ViewRequestId CHANGE_SCREEN_MODE; // posted by the client to itself
    static const ViewRequestId STOP_COMBAT_MOVEMENT;
    static const ViewRequestId START_NON_COMBAT_MOVEMENT;
    static const ViewRequestId STOP_NON_COMBAT_MOVEMENT;
    static const ViewRequestId START_GAME;
    static const ViewRequestId STOP_GAME;
    static const ViewRequestId UPDATE_VIEW;
    static const ViewRequestId STOP_COMBAT;
    static const ViewRequestId REMOVE_UNIT_MOVE;
    static const ViewRequestId SHUTDOWN;
    static const ViewRequestId STOP_LAND_BATTLE;
    static const ViewRequestId STOP_SEA_BATTLE;
    static const ViewRequestId STOP_RAID_BATTLE;
    static const ViewRequestId ADD_UNIT;
    static const ViewRequestId START_PURCHASING;
    static const ViewRequestId UPDATE_PURCHASED;
    static const ViewRequestId START_LAND_BATTLE;
    static const ViewRequestId UPDATE_LAND_BATTLE_ATTACKER;
    static const ViewRequestId UPDATE_LAND_BATTLE_DEFENDER;
    static const ViewRequestId UPDATE_SEA_BATTLE_DEFENDER;
    static const ViewRequestId UPDATE_DEPLOYED_UNITS;
    static const ViewRequestId START_UNIT_DEPLOYMENT;
    static const ViewRequestId UPDATE_RAID_BATTLE;
    static const ViewRequestId UPDATE_DEPLOYABLE_UNITS;
    static const ViewRequestId UPDATE_UNIT;
    static const ViewRequestId REMOVE_UNIT;
    static const ViewRequestId STOP_UNIT_DEPLOYMENT;
    static const ViewRequestId UPDATE_NON_COMBAT_MOVE;
    static const ViewRequestId ADD_NON_COMBAT_MOVE;
    static const ViewRequestId ADD_COMBAT_MOVE;
    static const ViewRequestId START_SEA_BATTLE;
    static const ViewRequestId UPDATE_SEA_BATTLE_ATTACKER;
    static const ViewRequestId UPDATE_COMBAT_MOVE;
    static const ViewRequestId START_COMBAT_MOVEMENT;
    static const ViewRequestId UPDATE_COMBAT_MOVEMENT;
    static const ViewRequestId OPEN_VIEW;
    static const ViewRequestId UPDATE_TERRITORY;
    static const ViewRequestId UPDATE_LAND_BATTLE;
    static const ViewRequestId UPDATE_SEA_BATTLE;
    static const ViewRequestId START_RESEARCH;
    static const ViewRequestId UPDATE_RESEARCH;
    static const ViewRequestId STOP_RESEARCH;
    static const ViewRequestId NOTIFY_SUMMARY;
    static const ViewRequestId UPDATE_NATION;
    static const ViewRequestId ADD_CHAT_TEXT;
    static const ViewRequestId START_RAID_BATTLE;
    static const ViewRequestId START_COMBAT;
    static const ViewRequestId UPDATE_COMBAT;
};

constinit inline const ViewRequestId ViewRequestId::REFRESH{1};
constinit inline const ViewRequestId ViewRequestId::STOP_PURCHASING{24};
constinit inline const ViewRequestId ViewRequestId::UPDATE_TURN{25};
constinit inline const ViewRequestId ViewRequestId::CLOSE_VIEW{27};
constinit inline const ViewRequestId ViewRequestId::CHANGE_SCREEN_MODE{28};
constinit inline const ViewRequestId ViewRequestId::STOP_COMBAT_MOVEMENT{30};
constinit inline const ViewRequestId ViewRequestId::START_NON_COMBAT_MOVEMENT{31};
constinit inline const ViewRequestId ViewRequestId::STOP_NON_COMBAT_MOVEMENT{32};
constinit inline const ViewRequestId ViewRequestId::START_GAME{33};
constinit inline const ViewRequestId ViewRequestId::STOP_GAME{34};
constinit inline const ViewRequestId ViewRequestId::UPDATE_VIEW{35};
constinit inline const ViewRequestId ViewRequestId::STOP_COMBAT{37};
constinit inline const ViewRequestId ViewRequestId::REMOVE_UNIT_MOVE{39};
constinit inline const ViewRequestId ViewRequestId::SHUTDOWN{42};
constinit inline const ViewRequestId ViewRequestId::STOP_LAND_BATTLE{47};
constinit inline const ViewRequestId ViewRequestId::STOP_SEA_BATTLE{52};
constinit inline const ViewRequestId ViewRequestId::STOP_RAID_BATTLE{61};
constinit inline const ViewRequestId ViewRequestId::ADD_UNIT{71};
constinit inline const ViewRequestId ViewRequestId::START_PURCHASING{73};
constinit inline const ViewRequestId ViewRequestId::UPDATE_PURCHASED{74};
constinit inline const ViewRequestId ViewRequestId::START_LAND_BATTLE{75};
constinit inline const ViewRequestId ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER{76};
constinit inline const ViewRequestId ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER{77};
constinit inline const ViewRequestId ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER{80};
constinit inline const ViewRequestId ViewRequestId::UPDATE_DEPLOYED_UNITS{81};
constinit inline const ViewRequestId ViewRequestId::START_UNIT_DEPLOYMENT{83};
constinit inline const ViewRequestId ViewRequestId::UPDATE_RAID_BATTLE{85};
constinit inline const ViewRequestId ViewRequestId::UPDATE_DEPLOYABLE_UNITS{86};
constinit inline const ViewRequestId ViewRequestId::UPDATE_UNIT{103};
constinit inline const ViewRequestId ViewRequestId::REMOVE_UNIT{105};
constinit inline const ViewRequestId ViewRequestId::STOP_UNIT_DEPLOYMENT{106};
constinit inline const ViewRequestId ViewRequestId::UPDATE_NON_COMBAT_MOVE{116};
constinit inline const ViewRequestId ViewRequestId::ADD_NON_COMBAT_MOVE{117};
constinit inline const ViewRequestId ViewRequestId::ADD_COMBAT_MOVE{118};
constinit inline const ViewRequestId ViewRequestId::START_SEA_BATTLE{123};
constinit inline const ViewRequestId ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER{124};
constinit inline const ViewRequestId ViewRequestId::UPDATE_COMBAT_MOVE{125};
constinit inline const ViewRequestId ViewRequestId::START_COMBAT_MOVEMENT{126};
constinit inline const ViewRequestId ViewRequestId::UPDATE_COMBAT_MOVEMENT{127};
constinit inline const ViewRequestId ViewRequestId::OPEN_VIEW{128};
constinit inline const ViewRequestId ViewRequestId::UPDATE_TERRITORY{129};
constinit inline const ViewRequestId ViewRequestId::UPDATE_LAND_BATTLE{130};
constinit inline const ViewRequestId ViewRequestId::UPDATE_SEA_BATTLE{131};
constinit inline const ViewRequestId ViewRequestId::START_RESEARCH{136};
constinit inline const ViewRequestId ViewRequestId::UPDATE_RESEARCH{137};
constinit inline const ViewRequestId ViewRequestId::STOP_RESEARCH{138};
constinit inline const ViewRequestId ViewRequestId::NOTIFY_SUMMARY{139};
constinit inline const ViewRequestId ViewRequestId::UPDATE_NATION{140};
constinit inline const ViewRequestId ViewRequestId::ADD_CHAT_TEXT{142};
constinit inline const ViewRequestId ViewRequestId::START_RAID_BATTLE{143};
constinit inline const ViewRequestId ViewRequestId::START_COMBAT{144};
constinit inline const ViewRequestId ViewRequestId::UPDATE_COMBAT{145};

} // namespace client
