#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>
#include <memory>

class Nation;
class Territory;

// One stack of a battle: units of one type that belong to one nation. The battle's own copy of
// the board's or the plan's units; its UnitId names it in the battle requests and views.
class BattleUnit {
public:
    // A new UnitId; not fired.
    BattleUnit(const UnitType& type, uint32_t count, Nation* owner, bool casualty, bool withdrawn);
    virtual ~BattleUnit() = default;
    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;

    const UnitId& unitId() const { return m_id; }
    const UnitType& unitType() const { return m_type; }
    uint32_t count() const { return m_count; }
    Nation* owner() const { return m_owner; }
    bool isEmpty() const { return m_count == 0; }
    // Made in a casualty list, or in a withdrawn list; never changes.
    bool isCasualty() const { return m_casualty; }
    bool isWithdrawn() const { return m_withdrawn; }
    // Fired in the current round.
    bool hasFired() const { return m_fired; }

    void setFired() { m_fired = true; }
    void clearFired() { m_fired = false; }
    void clear() { m_count = 0; }
    void increase(uint32_t amount) { m_count += amount; }
    // Stops at 0.
    void decrease(uint32_t amount);

private:
    UnitId m_id;
    UnitType m_type;
    uint32_t m_count;
    Nation* m_owner;
    bool m_casualty;
    bool m_withdrawn;
    bool m_fired = false;
};

// An attacking stack, with the units it carries and where its landing cargo goes ashore.
class BattleAttacker : public BattleUnit {
public:
    // One cargo entry; entries are never merged. Landing: bound for the destination's landing.
    class Cargo {
    public:
        Cargo(const UnitType& type, Nation* owner, uint32_t count, bool landing)
            : m_type(type), m_owner(owner), m_count(count), m_landing(landing)
        {
        }

        const UnitType& unitType() const { return m_type; }
        Nation* owner() const { return m_owner; }
        uint32_t count() const { return m_count; }
        bool isLanding() const { return m_landing; }
        // Stops at 0.
        void decrease(uint32_t amount);

    private:
        UnitType m_type;
        Nation* m_owner;
        uint32_t m_count;
        bool m_landing;
    };
    using CargoList = std::list<std::shared_ptr<Cargo>>;

    // No destination, no cargo, made from no particular invading stack.
    BattleAttacker(const UnitType& type, uint32_t count, Nation* owner, bool casualty, bool withdrawn);

    bool hasDestination() const { return m_destination != nullptr; }
    // Null for none.
    Territory* destination() const { return m_destination; }
    bool hasCargoList() const { return !m_cargo.empty(); }
    ValueRange<CargoList::const_iterator, YieldPointer> cargoList() const { return {m_cargo.begin(), m_cargo.end()}; }
    void addCargo(const UnitType& type, Nation* owner, uint32_t count);
    void addLandingCargo(const UnitType& type, Nation* owner, uint32_t count);
    // The invading stack of the plan that carried cargo and that this stack comes from; 0 for a
    // stack made from stacks that carried none. Tells the settlement whose cargo was lost.
    const UnitId& invaderId() const { return m_invaderId; }

private:
    friend class Battle;

    Territory* m_destination = nullptr;
    CargoList m_cargo;
    UnitId m_invaderId;
};

// A defending stack; defenders carry nothing (a carrier's fighters defend as stacks of their own).
class BattleDefender : public BattleUnit {
public:
    using BattleUnit::BattleUnit;
};

// A list of a battle's stacks, or an attacker's cargo entries, walked first to last; next yields
// a plain pointer. Usable while the list changes elsewhere, not after its element was removed.
template <typename Stack>
using BattleUnitIterator = ValueRange<typename std::list<std::shared_ptr<Stack>>::const_iterator, YieldPointer>;
using CargoIterator = ValueRange<BattleAttacker::CargoList::const_iterator, YieldPointer>;
