#pragma once

#include "foundation/ids/TerritoryId.h"
#include "gui/toolkit/ReActionWindow.h"

#include <string>

class BattlePhase;
class GuiInterface;

namespace client {
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleDefenderRequest;
class UpdateLandBattleRequest;
class UpdateRaidBattleRequest;
class UpdateSeaBattleAttackerRequest;
class UpdateSeaBattleDefenderRequest;
class UpdateSeaBattleRequest;
} // namespace client

// The window of one battle at one site, on the game screen, beside the game window. It deletes
// itself when its open window closes. A view of another kind of battle than the board's reaches
// an empty operation here and changes nothing.
class BattleBoard : public ReActionWindow {
public:
    ~BattleBoard() override;

    const TerritoryId& getTerritoryId() const noexcept { return m_territoryId; }

    virtual void startLandBattle(const client::StartLandBattleRequest& view);
    virtual void startRaidBattle(const client::StartRaidBattleRequest& view);
    virtual void startSeaBattle(const client::StartSeaBattleRequest& view);
    virtual void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view);
    virtual void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view);
    virtual void updateLandBattle(const client::UpdateLandBattleRequest& view);
    virtual void updateRaidBattle(const client::UpdateRaidBattleRequest& view);
    virtual void updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view);
    virtual void updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view);
    virtual void updateSeaBattle(const client::UpdateSeaBattleRequest& view);

    // The text the boards show for the phase; "*NULL*" for a phase without a name.
    static std::string getPhaseName(const BattlePhase& phase);

protected:
    // A closed dialog window on the game screen with a horizontal, centred root layout, the
    // Select pointer, centred position and close action 1.
    BattleBoard(GuiInterface* gui, const TerritoryId& territoryId);

    GuiInterface* getGuiInterface() const noexcept { return m_gui; }

private:
    GuiInterface* m_gui;
    TerritoryId m_territoryId;
};
