#pragma once

#include "server/model/Territory.h"

// A territory argument, given as its record or as its identifier; the model matches territories
// by identifier value only. Lives for the call it is passed to.
class TerritoryKey {
public:
    TerritoryKey(const TerritoryId& id) : m_id(id) {}
    TerritoryKey(const Territory* territory) : m_id(territory->territoryId()) {}
    TerritoryKey(const Territory& territory) : m_id(territory.territoryId()) {}

    const TerritoryId& id() const { return m_id; }

private:
    const TerritoryId& m_id;
};
