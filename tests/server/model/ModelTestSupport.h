#pragma once

#include "foundation/ids/bad_id.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/Territory.h"
#include "server/model/bad_turn.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Walks a heap iteration of the model to its end and deletes it.
template <typename Iteration>
auto drain(Iteration* iteration)
{
    std::unique_ptr<Iteration> owned(iteration);
    std::vector<decltype(owned->next())> elements;
    while (owned->hasNext())
        elements.push_back(owned->next());
    return elements;
}

// The same for a value range.
template <typename Range>
auto drainRange(Range range)
{
    std::vector<decltype(range.next())> elements;
    while (range.hasNext())
        elements.push_back(range.next());
    return elements;
}

inline std::vector<uint32_t> idsOf(const std::vector<Territory*>& territories)
{
    std::vector<uint32_t> ids;
    for (auto* territory : territories)
        ids.push_back(territory->territoryId().value());
    return ids;
}

inline std::vector<uint32_t> idsOf(Terrain* terrain)
{
    return idsOf(drain(terrain));
}

// The state of a model with no game: what a failed setup or load must leave behind.
inline void expectEmptyModel(const GameModel& model)
{
    EXPECT_THROW(model.currentNation(), bad_turn);
    EXPECT_TRUE(drain(model.territories()).empty());
    EXPECT_TRUE(drain(model.combatUnits()).empty());
    EXPECT_TRUE(drain(model.battlePlans()).empty());
    EXPECT_FALSE(model.reservedUnits().hasNext());
    EXPECT_FALSE(model.turnOrder().hasNext());
    EXPECT_FALSE(model.hasRocketAttackReport());
    EXPECT_THROW(model.nation(NationId::GERMANY), bad_id);
}
