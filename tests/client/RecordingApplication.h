#pragma once

// A client application that records what its connection hands it: the name of every handler
// called, in order, and each loss of the connection. Chosen handlers throw instead.

#include "client/ClientApplication.h"
#include "foundation/xml/XmlReader.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingApplication : public client::ClientApplication {
public:
#define HANDLER(name) \
    void name(XmlReader& reader) override { handle(#name, reader); }
    HANDLER(handleRefresh)
    HANDLER(handleStopPurchasing)
    HANDLER(handleUpdateTurn)
    HANDLER(handleCloseView)
    HANDLER(handleChangeScreenMode)
    HANDLER(handleStopCombatMovement)
    HANDLER(handleStartNonCombatMovement)
    HANDLER(handleStopNonCombatMovement)
    HANDLER(handleStartGame)
    HANDLER(handleStopGame)
    HANDLER(handleUpdateView)
    HANDLER(handleStopCombat)
    HANDLER(handleRemoveUnitMove)
    HANDLER(handleShutdown)
    HANDLER(handleStopLandBattle)
    HANDLER(handleStopSeaBattle)
    HANDLER(handleStopRaidBattle)
    HANDLER(handleAddUnit)
    HANDLER(handleStartPurchasing)
    HANDLER(handleUpdatePurchased)
    HANDLER(handleStartLandBattle)
    HANDLER(handleUpdateLandBattleAttacker)
    HANDLER(handleUpdateLandBattleDefender)
    HANDLER(handleUpdateSeaBattleDefender)
    HANDLER(handleUpdateDeployedUnits)
    HANDLER(handleStartUnitDeployment)
    HANDLER(handleUpdateRaidBattle)
    HANDLER(handleUpdateDeployableUnits)
    HANDLER(handleUpdateUnit)
    HANDLER(handleRemoveUnit)
    HANDLER(handleStopUnitDeployment)
    HANDLER(handleUpdateNonCombatMove)
    HANDLER(handleAddNonCombatMove)
    HANDLER(handleAddCombatMove)
    HANDLER(handleStartSeaBattle)
    HANDLER(handleUpdateSeaBattleAttacker)
    HANDLER(handleUpdateCombatMove)
    HANDLER(handleStartCombatMovement)
    HANDLER(handleUpdateCombatMovement)
    HANDLER(handleOpenView)
    HANDLER(handleUpdateTerritory)
    HANDLER(handleUpdateLandBattle)
    HANDLER(handleUpdateSeaBattle)
    HANDLER(handleStartResearch)
    HANDLER(handleUpdateResearch)
    HANDLER(handleStopResearch)
    HANDLER(handleNotifySummary)
    HANDLER(handleUpdateNation)
    HANDLER(handleAddChatText)
    HANDLER(handleStartRaidBattle)
    HANDLER(handleStartCombat)
    HANDLER(handleUpdateCombat)
#undef HANDLER

    void connectionLost() override { ++m_losses; }

    // The handlers called so far, oldest first.
    std::vector<std::string> m_handled;
    // Whether anything followed "Id" for each handler called.
    std::vector<bool> m_hadBody;
    // Handlers that throw std::runtime_error once recorded.
    std::set<std::string> m_throwing;
    // Runs after each handler is recorded, before it may throw.
    std::function<void(const std::string&)> m_onHandle;
    int m_losses = 0;

private:
    void handle(const std::string& name, XmlReader& reader)
    {
        m_handled.push_back(name);
        m_hadBody.push_back(reader.hasNext());
        if (m_onHandle)
            m_onHandle(name);
        if (m_throwing.count(name))
            throw std::runtime_error(name);
    }
};
