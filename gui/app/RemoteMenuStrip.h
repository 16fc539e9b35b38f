#pragma once

#include "gui/app/CommandMenuStrip.h"
#include "foundation/texts/Messenger.h"

class ClientConnectedMessage;
class ClientDisconnectedMessage;

// The menus of a client of a server on another machine: Client (Connect..., Disconnect,
// About..., Quit), Game (Join, Leave), Action, Window and Settings. They follow the connection,
// which the core announces, and the game view.
class RemoteMenuStrip final : public CommandMenuStrip {
public:
    explicit RemoteMenuStrip(GuiInterface& gui);
    ~RemoteMenuStrip() override;

    void closeView(const client::CloseViewRequest& view) override;
    void openView(const client::OpenViewRequest& view) override;
    // Battles change nothing here.
    void startLandBattle(const client::StartLandBattleRequest&) override {}
    void startRaidBattle(const client::StartRaidBattleRequest&) override {}
    void startSeaBattle(const client::StartSeaBattleRequest&) override {}
    void stopLandBattle(const client::StopLandBattleRequest&) override {}
    void stopRaidBattle(const client::StopRaidBattleRequest&) override {}
    void stopSeaBattle(const client::StopSeaBattleRequest&) override {}

    void clientConnected(const ClientConnectedMessage& message, PublisherKey key);
    void clientDisconnected(const ClientDisconnectedMessage& message, PublisherKey key);

    std::unique_ptr<GuiCommand> makeCommand(int32_t number) const override;

private:
    void setConnected(bool connected);
    MessengerSubscription m_connected;
    MessengerSubscription m_disconnected;
};
