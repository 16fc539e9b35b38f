#pragma once

#include "server/model/ValueRange.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

class BattlePlan;
class CombatUnit;
class InvaderUnit;
class Territory;

// The territories of a list, one at a time; a bare Terrain is an empty list. Created on the heap
// by the model, deleted by the caller.
class Terrain {
public:
    virtual ~Terrain() = default;
    // The next territory; the bare Terrain throws std::out_of_range ("empty Terrain").
    virtual Territory* next() { throw std::out_of_range("empty Terrain"); }
    virtual bool hasNext() { return false; }
};

// One territory reached from a start territory, with the number of borders crossed.
struct Neighbor {
    Territory* territory;
    uint32_t distance;
};

// Territories in breadth-first order; a bare Neighborhood is empty.
class Neighborhood {
public:
    virtual ~Neighborhood() = default;
    // The next entry; the bare Neighborhood throws std::out_of_range ("empty Neighborhood").
    virtual Neighbor next() { throw std::out_of_range("empty Neighborhood"); }
    virtual bool hasNext() { return false; }
};

// Stacks of combat units on the board.
class CombatForce {
public:
    virtual ~CombatForce() = default;
    virtual CombatUnit* next() = 0;
    virtual bool hasNext() = 0;
};

// The attacking stacks of a battle plan.
class InvaderForce {
public:
    virtual ~InvaderForce() = default;
    virtual InvaderUnit* next() = 0;
    virtual bool hasNext() = 0;
};

// The battle plans of a turn.
class BattlePlanIterator {
public:
    virtual ~BattlePlanIterator() = default;
    virtual BattlePlan* next() = 0;
    virtual bool hasNext() = 0;
};

// An iterator implementation over a cursor and an end of a model container; Base is one of the
// interfaces above. Yield turns the element at the cursor into what next returns.
template <typename Base, typename Iterator, typename Yield>
class CursorIterator : public Base {
public:
    using Element = decltype(std::declval<Base&>().next());

    CursorIterator(Iterator first, Iterator end) : m_cursor(first), m_end(end) {}

    Element next() override { return Yield{}(*m_cursor++); }
    bool hasNext() override { return m_cursor != m_end; }

private:
    Iterator m_cursor;
    Iterator m_end;
};
