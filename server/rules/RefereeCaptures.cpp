// The Referee's captures and liberation: who takes a land territory, what changes hands with
// it, and which players are told.

#include "server/rules/Referee.h"

#include "server/model/GameModel.h"
#include "server/rules/CaptureViews.h"

#include <memory>

namespace {

// What a complex does when its territory is taken.
enum class ComplexRule {
    STAYS,             // keeps its nation
    TO_NEW_OWNER,      // goes to the territory's new owner
    TO_ORIGIN,         // goes back to the nation that had it first
    RETURN_OR_SEIZE,   // back to its origin when that is allied with the capturer, else to the new owner, stopped
};

// The stack changes side and may not move on this turn.
void seize(CombatUnit* unit, Nation* nation)
{
    unit->setNation(nation);
    unit->setMovesLeft(0);
}

} // namespace

// How one capture goes: decided before anything changes.
struct Referee::Handover {
    Nation* newOwner;
    ComplexRule complexes;     // existing complexes
    ComplexRule newComplexes;  // complexes bought during the game
    bool takesTreasury;        // an enemy capital: the loser's money goes to the capturer
    bool liberates;            // an allied capital: its nation's territories go back to it
};

namespace {

// Applies the rule to one complex; false when the rule leaves it alone.
bool handOverComplex(CombatUnit* unit, ComplexRule rule, Nation* newOwner, bool originAllied)
{
    switch (rule) {
    case ComplexRule::STAYS:
        return false;
    case ComplexRule::TO_NEW_OWNER:
        unit->setNation(newOwner);
        return true;
    case ComplexRule::TO_ORIGIN:
        unit->setNation(unit->originNation());
        return true;
    case ComplexRule::RETURN_OR_SEIZE:
        if (originAllied)
            unit->setNation(unit->originNation());
        else
            seize(unit, newOwner);
        return true;
    }
    return false;
}

} // namespace

Referee::Handover Referee::handoverFor(Territory& territory, Nation* capturer) const
{
    Nation* original = territory.originalOwner();
    bool allied = isAlly(original, capturer);
    if (territory.isCapital()) {
        if (allied)
            return {capturer, ComplexRule::TO_ORIGIN, ComplexRule::STAYS, false, true};
        return {capturer, ComplexRule::TO_NEW_OWNER, ComplexRule::STAYS, true, false};
    }
    if (!allied)
        return {capturer, ComplexRule::RETURN_OR_SEIZE, ComplexRule::RETURN_OR_SEIZE, false, false};
    // Throws bad_id before anything has changed when the original owner has no capital.
    if (!sameNation(capital(original->nationId())->owner(), original))
        return {capturer, ComplexRule::TO_NEW_OWNER, ComplexRule::TO_NEW_OWNER, false, false};
    return {original, ComplexRule::RETURN_OR_SEIZE, ComplexRule::RETURN_OR_SEIZE, false, false};
}

void Referee::handTerritory(Territory& territory, Nation* receiver)
{
    Nation* loser = territory.owner();
    loser->decreaseProduction(territory.value());
    m_bridge.updateNation(loser);
    receiver->increaseProduction(territory.value());
    territory.setOwner(receiver);
}

void Referee::handOverStacks(Territory& territory, const Handover& handover, Nation* capturer)
{
    std::unique_ptr<CombatForce> stacks(m_model.territoryUnits(territory));
    while (stacks->hasNext()) {
        CombatUnit* unit = stacks->next();
        bool originAllied = isAlly(unit->originNation(), capturer);
        bool touched = true;
        if (unit->unitType() == UnitType::AA_GUN)
            seize(unit, handover.newOwner);
        else if (unit->unitType() == UnitType::COMPLEX)
            touched = handOverComplex(unit, handover.complexes, handover.newOwner, originAllied);
        else if (unit->unitType() == UnitType::NEW_COMPLEX)
            touched = handOverComplex(unit, handover.newComplexes, handover.newOwner, originAllied);
        else
            touched = false;
        if (touched)
            m_bridge.updateUnit(unit);
    }
}

void Referee::captureTerritory(Territory* territory, Nation* capturer)
{
    if (sameNation(territory->owner(), capturer) || !isLand(territory->territoryType()))
        return;
    Handover handover = handoverFor(*territory, capturer);
    Nation* original = territory->originalOwner();
    Nation* loser = territory->owner();

    if (handover.takesTreasury) {
        uint32_t treasury = original->treasury();
        original->withdraw(treasury);
        capturer->deposit(treasury);
    }
    handTerritory(*territory, handover.newOwner);
    territory->setConquered(true);
    handOverStacks(*territory, handover, capturer);
    if (handover.liberates)
        liberateNation(original);

    m_bridge.updateTerritory(territory);
    m_bridge.updateNation(capturer);
    // The original owner's books changed too when it got the territory or its own back, or
    // lost its treasury with a capital that an ally held for it; tell it as well.
    bool originalChanged = sameNation(handover.newOwner, original) || handover.liberates
        || (handover.takesTreasury && !sameNation(loser, original));
    if (originalChanged && !sameNation(original, capturer))
        m_bridge.updateNation(original);
}

void Referee::liberateNation(Nation* liberated)
{
    std::unique_ptr<Terrain> territories(m_model.territories());
    while (territories->hasNext()) {
        Territory* territory = territories->next();
        if (!sameNation(territory->originalOwner(), liberated) || sameNation(territory->owner(), liberated)
            || !isAlly(territory->owner(), liberated))
            continue;
        handTerritory(*territory, liberated);
        returnStacks(*territory, liberated);
        m_bridge.updateTerritory(territory);
    }
}

// A liberated territory's complexes go to their origin nation when it is allied with the
// liberated nation, else to the liberated nation; its anti-aircraft guns go to it, stopped.
void Referee::returnStacks(Territory& territory, Nation* liberated)
{
    std::unique_ptr<CombatForce> stacks(m_model.territoryUnits(territory));
    while (stacks->hasNext()) {
        CombatUnit* unit = stacks->next();
        const UnitType& type = unit->unitType();
        if (type == UnitType::AA_GUN) {
            seize(unit, liberated);
        } else if (isComplex(type)) {
            unit->setNation(isAlly(unit->originNation(), liberated) ? unit->originNation() : liberated);
        } else {
            continue;
        }
        m_bridge.updateUnit(unit);
    }
}
