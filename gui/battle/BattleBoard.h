#pragma once

#include "foundation/ids/TerritoryId.h"
#include "gui/toolkit/ReActionWindow.h"

#include <memory>
#include <string>

class ActionListener;
class BattlePhase;
class GuiServices;
class ReActionButton;
class ReActionField;
class ReActionLayout;

namespace client {
class GameMasterRequest;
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

    // Expires when the board is freed: a handler whose request or notice let a stop view close
    // the board stops there, and the core's holder knows the board is gone.
    std::weak_ptr<const void> getLife() const noexcept { return m_life; }

    // Sends the request; a refusal for too few or too many casualties is told in a notice. The
    // caller's board may be closed when it returns.
    static void sendExplained(GuiServices* gui, std::unique_ptr<client::GameMasterRequest> request);
    // The parts the boards and columns share: a vertical, centred status column, its number
    // fields (showing 0) and its buttons, each kept at its natural height.
    static std::shared_ptr<ReActionLayout> createStatusLayout();
    static std::shared_ptr<ReActionField> addNumberField(ReActionLayout& layout, const std::string& caption);
    static std::shared_ptr<ReActionButton> addButton(ReActionLayout& layout, const std::string& text,
                                                     ActionListener* listener);
    // A framed group with the caption and inner spacing, vertical unless told otherwise.
    static std::shared_ptr<ReActionLayout> createGroup(const std::string& caption, bool vertical = true);
    // The "Phase:" field in the boards' font, sized for the longest phase name; empty.
    static std::shared_ptr<ReActionField> createPhaseField(GuiServices* gui);

protected:
    // A closed dialog window on the game screen with a horizontal, centred root layout, the
    // Select pointer, centred position and close action 1.
    BattleBoard(GuiServices* gui, const TerritoryId& territoryId);

    GuiServices* getGuiInterface() const noexcept { return m_gui; }

private:
    GuiServices* m_gui;
    TerritoryId m_territoryId;
    std::shared_ptr<const void> m_life = std::make_shared<char>();
};
