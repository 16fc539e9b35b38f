#include "foundation/ids/UnitType.h"
#include "server/model/CombatMoves.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/Territory.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/CombatMoveAuditor.h"
#include "server/sequence/FighterLanding.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "tests/server/views/DiscardedViews.h"
#include "tests/support/SeaLaneBoard.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr uint32_t ZONES = 40;

// Carrier stacks of 1, 2, 3, ... spread over the lane, each with fighters at sea beside it that
// fill it; the last fighter stack has one fighter more, so the answer is false.
void landingCheck(benchmark::State& state, bool oneTooMany)
{
    GameModel model;
    model.newGame(SeaLaneBoard(ZONES));
    Dice dice(1u);
    DiscardedViews views;
    GuiBridge bridge(views);
    SequencedReferee referee(dice, model, bridge);
    CombatMoves book;
    Nation* germany = model.nation(NationId::GERMANY);
    const auto stacks = static_cast<uint32_t>(state.range(0));
    for (uint32_t stack = 0; stack < stacks; ++stack) {
        Territory* zone = model.territory(TerritoryId(100 + 5 + stack % (ZONES - 5)));
        model.createCombatUnit(UnitType::CARRIER, germany, stack + 1, zone);
        uint32_t fighters = 2 * (stack + 1) + (oneTooMany && stack + 1 == stacks ? 1 : 0);
        CombatMove* flight = book.addUnitMove(model.createCombatUnit(UnitType::FIGHTER, germany, fighters, zone), zone,
                                              fighters);
        flight->setSize(fighters);
        for (int step = 0; step < 4; ++step)
            flight->addStep(zone);
        flight->close();
    }
    book.clearChanged();
    CombatMoveAuditor auditor(book, referee, model, *germany);
    for (auto _ : state)
        benchmark::DoNotOptimize(auditor.canFightersLand());
}

void BM_FightersLand(benchmark::State& state) { landingCheck(state, false); }
void BM_FightersDoNotLand(benchmark::State& state) { landingCheck(state, true); }

// Carrier stacks of every even room from 2 to 2n near two zones whose fighters they must split
// exactly; with an odd split no order works and the search runs to its end or its cap.
void BM_CarrierSplit(benchmark::State& state)
{
    const auto stacks = static_cast<uint64_t>(state.range(0));
    const uint64_t room = stacks * (stacks + 1);
    FighterLanding landing;
    landing.addNeed({1}, 1, 2 * stacks + 1);
    landing.addNeed({2}, 1, room - 2 * stacks - 1);
    for (uint64_t stack = 1; stack <= stacks; ++stack)
        landing.addOffer({1, 2}, 2 * stack);
    for (auto _ : state)
        benchmark::DoNotOptimize(landing.canLandAll());
}

} // namespace

BENCHMARK(BM_FightersLand)->RangeMultiplier(2)->Range(4, 64);
BENCHMARK(BM_FightersDoNotLand)->RangeMultiplier(2)->Range(4, 64);
BENCHMARK(BM_CarrierSplit)->DenseRange(4, 20, 4);
