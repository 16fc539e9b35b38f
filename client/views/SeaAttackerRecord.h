#pragma once

#include "client/views/BattleStackRecord.h"
#include "client/views/CargoRecord.h"
#include "foundation/ids/TerritoryId.h"

#include <vector>

namespace client {

// An attacking stack of a sea battle: a battle stack with the territory its cargo is bound for
// (999 for none) and every cargo entry it carries, whatever their number.
class SeaAttackerRecord : public BattleStackRecord {
public:
    using Cargo = CargoRecord;

    const TerritoryId& getDestination() const { return m_destination; }
    // False only for the value 999.
    bool hasDestination() const { return m_destination != TerritoryId::NONE; }
    size_t getCargoCount() const { return m_cargo.size(); }
    const Cargo& getCargo(size_t index) const { return m_cargo[index]; }

    void read(XmlReader& reader) override;

private:
    TerritoryId m_destination;
    std::vector<Cargo> m_cargo;
};

} // namespace client
