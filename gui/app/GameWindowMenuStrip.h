#pragma once

class MenuStrip;

namespace client {
class CloseViewRequest;
class OpenViewRequest;
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class StopLandBattleRequest;
class StopRaidBattleRequest;
class StopSeaBattleRequest;
} // namespace client

// The menus of the game window, as the core tells them of the views that change what may be
// chosen. The contents of the views are not read.
class GameWindowMenuStrip {
public:
    virtual ~GameWindowMenuStrip() = default;

    virtual void closeView(const client::CloseViewRequest& view) = 0;
    virtual void openView(const client::OpenViewRequest& view) = 0;
    virtual void startLandBattle(const client::StartLandBattleRequest& view) = 0;
    virtual void startRaidBattle(const client::StartRaidBattleRequest& view) = 0;
    virtual void startSeaBattle(const client::StartSeaBattleRequest& view) = 0;
    virtual void stopLandBattle(const client::StopLandBattleRequest& view) = 0;
    virtual void stopRaidBattle(const client::StopRaidBattleRequest& view) = 0;
    virtual void stopSeaBattle(const client::StopSeaBattleRequest& view) = 0;
    // What the game window shows; it lives as long as this object.
    virtual MenuStrip& getMenu() = 0;
};
