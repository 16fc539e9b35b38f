#pragma once

class XmlReader;

namespace client {

// What a connection to the server needs of the program it serves: a handler for every view kind
// and word of a lost connection. The graphical client implements it; so do tests.
//
// A handler is given the reader of a view document standing just after its "Id"; it reads its
// record only when an element is left, acts, and lets out what it does not catch itself. A
// handler may send requests through the connection that called it.
class ClientApplication {
public:
    virtual ~ClientApplication() = default;

    virtual void handleRefresh(XmlReader& reader) = 0;
    virtual void handleStopPurchasing(XmlReader& reader) = 0;
    virtual void handleUpdateTurn(XmlReader& reader) = 0;
    virtual void handleCloseView(XmlReader& reader) = 0;
    virtual void handleChangeScreenMode(XmlReader& reader) = 0;
    virtual void handleStopCombatMovement(XmlReader& reader) = 0;
    virtual void handleStartNonCombatMovement(XmlReader& reader) = 0;
    virtual void handleStopNonCombatMovement(XmlReader& reader) = 0;
    virtual void handleStartGame(XmlReader& reader) = 0;
    virtual void handleStopGame(XmlReader& reader) = 0;
    virtual void handleUpdateView(XmlReader& reader) = 0;
    virtual void handleStopCombat(XmlReader& reader) = 0;
    virtual void handleRemoveUnitMove(XmlReader& reader) = 0;
    virtual void handleShutdown(XmlReader& reader) = 0;
    virtual void handleStopLandBattle(XmlReader& reader) = 0;
    virtual void handleStopSeaBattle(XmlReader& reader) = 0;
    virtual void handleStopRaidBattle(XmlReader& reader) = 0;
    virtual void handleAddUnit(XmlReader& reader) = 0;
    virtual void handleStartPurchasing(XmlReader& reader) = 0;
    virtual void handleUpdatePurchased(XmlReader& reader) = 0;
    virtual void handleStartLandBattle(XmlReader& reader) = 0;
    virtual void handleUpdateLandBattleAttacker(XmlReader& reader) = 0;
    virtual void handleUpdateLandBattleDefender(XmlReader& reader) = 0;
    virtual void handleUpdateSeaBattleDefender(XmlReader& reader) = 0;
    virtual void handleUpdateDeployedUnits(XmlReader& reader) = 0;
    virtual void handleStartUnitDeployment(XmlReader& reader) = 0;
    virtual void handleUpdateRaidBattle(XmlReader& reader) = 0;
    virtual void handleUpdateDeployableUnits(XmlReader& reader) = 0;
    virtual void handleUpdateUnit(XmlReader& reader) = 0;
    virtual void handleRemoveUnit(XmlReader& reader) = 0;
    virtual void handleStopUnitDeployment(XmlReader& reader) = 0;
    virtual void handleUpdateNonCombatMove(XmlReader& reader) = 0;
    virtual void handleAddNonCombatMove(XmlReader& reader) = 0;
    virtual void handleAddCombatMove(XmlReader& reader) = 0;
    virtual void handleStartSeaBattle(XmlReader& reader) = 0;
    virtual void handleUpdateSeaBattleAttacker(XmlReader& reader) = 0;
    virtual void handleUpdateCombatMove(XmlReader& reader) = 0;
    virtual void handleStartCombatMovement(XmlReader& reader) = 0;
    virtual void handleUpdateCombatMovement(XmlReader& reader) = 0;
    virtual void handleOpenView(XmlReader& reader) = 0;
    virtual void handleUpdateTerritory(XmlReader& reader) = 0;
    virtual void handleUpdateLandBattle(XmlReader& reader) = 0;
    virtual void handleUpdateSeaBattle(XmlReader& reader) = 0;
    virtual void handleStartResearch(XmlReader& reader) = 0;
    virtual void handleUpdateResearch(XmlReader& reader) = 0;
    virtual void handleStopResearch(XmlReader& reader) = 0;
    virtual void handleNotifySummary(XmlReader& reader) = 0;
    virtual void handleUpdateNation(XmlReader& reader) = 0;
    virtual void handleAddChatText(XmlReader& reader) = 0;
    virtual void handleStartRaidBattle(XmlReader& reader) = 0;
    virtual void handleStartCombat(XmlReader& reader) = 0;
    virtual void handleUpdateCombat(XmlReader& reader) = 0;

    // An established connection (one whose server accepted the handshake) has been lost: its
    // socket failed, a frame was broken, the server went or a request went unanswered in time.
    // Told once per loss, never for a refused request or a failed handshake; the request that
    // was waiting, if any, comes back without a response. The connection is still running when
    // it tells this and must not be destroyed from here.
    virtual void connectionLost() = 0;
};

} // namespace client
