/*
 * Tells the clients when a unit stack appears, changes or goes. Combat and invader units share two
 * templates that copy the stack's values and its cargo into a view, and the public overloads add
 * the guard and the broadcast. The pointers passed in are dereferenced, so they must not be null.
 */
#include "GuiBridge.h"

#include "server/model/CombatUnit.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/views/StackCargo.h"
#include "server/views/UnitViews.h"
#include "server/views/ViewGuard.h"

namespace {

template <typename Stack>
std::unique_ptr<AddUnitRequest> makeAddUnit(Stack& stack, const Territory& territory)
{
    auto view = std::make_unique<AddUnitRequest>(territory.territoryId(), stack.unitId(), stack.unitType(),
                                                 stack.nation()->nationId(), stack.count(), stack.movesLeft(),
                                                 stack.combatTarget());
    // The cargo comes through a callback, which lets both kinds of unit share this code;
    // forEachCargo settles how the stack is read.
    forEachCargo(stack, [&view](const UnitType& type, const NationId& nation, uint32_t count) {
        view->addCargoUnit(type, nation, count);
    });
    return view;
}

// Type and territory are not sent again: the unit id says which stack is meant.
template <typename Stack>
std::unique_ptr<UpdateUnitRequest> makeUpdateUnit(Stack& stack, bool stranded)
{
    auto view = std::make_unique<UpdateUnitRequest>(stack.unitId(), stack.nation()->nationId(), stack.count(),
                                                    stack.movesLeft(), stranded);
    forEachCargo(stack, [&view](const UnitType& type, const NationId& nation, uint32_t count) {
        view->addLadedUnit(type, nation, count);
    });
    return view;
}

} // namespace

void GuiBridge::addUnit(CombatUnit* unit, Territory* territory)
{
    guardView("GuiBridge::addUnit failed\n", [&] { broadcast(makeAddUnit(*unit, *territory)); });
}

void GuiBridge::addUnit(InvaderUnit* unit, Territory* territory)
{
    guardView("GuiBridge::addUnit failed\n", [&] { broadcast(makeAddUnit(*unit, *territory)); });
}

void GuiBridge::updateUnit(CombatUnit* unit, bool stranded)
{
    guardView("GuiBridge::updateUnit()\n", [&] { broadcast(makeUpdateUnit(*unit, stranded)); });
}

// Needs no guard of its own, since the overload it calls has one.
void GuiBridge::updateUnit(CombatUnit* unit)
{
    updateUnit(unit, false);
}

void GuiBridge::updateUnit(InvaderUnit* unit)
{
    // Invader units have no overload with a stranded flag and are always sent as not stranded.
    guardView("GuiBridge::updateUnit()\n", [&] { broadcast(makeUpdateUnit(*unit, false)); });
}

// The id is read from the unit, so call this while the unit still exists.
void GuiBridge::removeUnit(CombatUnit* unit)
{
    guardView("GuiBridge::removeUnit()\n", [&] { broadcast(std::make_unique<RemoveUnitRequest>(unit->unitId())); });
}

void GuiBridge::removeUnit(InvaderUnit* unit)
{
    guardView("GuiBridge::removeUnit()\n", [&] { broadcast(std::make_unique<RemoveUnitRequest>(unit->unitId())); });
}
