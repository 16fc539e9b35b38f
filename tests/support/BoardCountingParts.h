#pragma once

// The program's own game parts, counting the battle boards they make: a driver that plays a
// battle on its board tells by the count that the board it sees is the next battle's, which
// may take the place of the last one's within one batch of views.

#include "gui/battle/BattleBoardPart.h"
#include "gui/parts/StandardGameParts.h"

#include <cstddef>
#include <memory>

namespace test {

class BoardCountingParts : public StandardGameParts {
public:
    // How many battle boards have been made so far, of any kind.
    size_t boardsMade() const noexcept { return m_boardsMade; }

    std::unique_ptr<BattleBoardPart> makeLandBattleBoard(GuiInterface& gui, const TerritoryId& site) override
    {
        ++m_boardsMade;
        return StandardGameParts::makeLandBattleBoard(gui, site);
    }
    std::unique_ptr<BattleBoardPart> makeSeaBattleBoard(GuiInterface& gui, const TerritoryId& site) override
    {
        ++m_boardsMade;
        return StandardGameParts::makeSeaBattleBoard(gui, site);
    }
    std::unique_ptr<BattleBoardPart> makeRaidBattleBoard(GuiInterface& gui, const TerritoryId& site) override
    {
        ++m_boardsMade;
        return StandardGameParts::makeRaidBattleBoard(gui, site);
    }

private:
    size_t m_boardsMade = 0;
};

} // namespace test
