#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "server/model/GameModel.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "tests/server/views/ViewTestSupport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CombatUnit;
class GameMasterResponse;

// The coast board in a started game with one player who plays every nation and records its views,
// Germany to move; the actions of the non-combat movement as that player sends them.
class NonCombatCoast {
public:
    NonCombatCoast();

    Territory* at(uint32_t id) { return model.territory(TerritoryId(id)); }
    Nation* nation(const NationId& id) { return model.nation(id); }
    CombatUnit* place(const UnitType& type, uint32_t territory, uint32_t count = 1,
                      const NationId& owner = NationId::GERMANY);
    // The territory conquered by Germany this turn.
    void conquer(uint32_t territory);
    void start();

    // The move begun, or nothing when refused.
    std::optional<UnitMoveId> begin(const UnitId& unit);
    bool step(const UnitMoveId& move, uint32_t territory);
    bool resize(const UnitMoveId& move, int32_t change);
    bool end(const UnitMoveId& move);
    bool abort(const UnitMoveId& move);
    bool ladeToUnit(const UnitMoveId& move, const UnitId& unit);
    bool ladeToMove(const UnitMoveId& move, const UnitMoveId& target);
    bool ladeFrom(const UnitMoveId& move, const UnitId& unit, uint32_t count);
    bool moveToUnit(const UnitMoveId& move, const UnitId& unit);
    bool unlade(const UnitMoveId& move, uint32_t territory);
    bool endAction();
    // The response bodies of the two queries; empty when refused.
    std::string moveableUnits();
    std::string moveableState(const UnitId& unit);

    // The views since the last call, by kind name.
    std::vector<std::string> names();
    // Their bodies.
    std::vector<std::string> bodies();
    // The stacks of the territory as "count x type" with their cargo in brackets, sorted.
    std::vector<std::string> stacks(uint32_t territory);

    GameModel model;
    ServerStandIn server;
    std::shared_ptr<RecordingPlayer> player = server.connect("player");
    GuiBridge bridge{server};
    Dice dice{1u};
    SequencedReferee referee{dice, model, bridge};
};

// The response as written on the wire, after its envelope.
std::string responseText(const GameMasterResponse& response);
// The first UnitMoveId that the text holds; UnitMoveId 0 when there is none.
UnitMoveId firstMoveId(const std::string& text);
