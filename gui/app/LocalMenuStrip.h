#pragma once

#include "gui/app/CommandMenuStrip.h"

// The menus of a single-player or hosted game on the local server: Game (New, Open, Close, Save,
// Save As..., About..., Quit), Action, Window and Settings. Saving waits while a battle is up; the
// screen mode changes only while no game view is open.
class LocalMenuStrip final : public CommandMenuStrip {
public:
    explicit LocalMenuStrip(GuiInterface& gui);

    void closeView(const client::CloseViewRequest& view) override;
    void openView(const client::OpenViewRequest& view) override;
    void startLandBattle(const client::StartLandBattleRequest& view) override;
    void startRaidBattle(const client::StartRaidBattleRequest& view) override;
    void startSeaBattle(const client::StartSeaBattleRequest& view) override;
    void stopLandBattle(const client::StopLandBattleRequest& view) override;
    void stopRaidBattle(const client::StopRaidBattleRequest& view) override;
    void stopSeaBattle(const client::StopSeaBattleRequest& view) override;

    std::unique_ptr<GuiCommand> makeCommand(int32_t number) const override;

private:
    void setViewOpen(bool open);
    void setSavingAllowed(bool allowed);
};
