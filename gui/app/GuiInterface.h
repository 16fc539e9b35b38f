#pragma once

#include "client/ClientApplication.h"
#include "foundation/ids/ReasonId.h"
#include "foundation/texts/Catalog.h"
#include "foundation/xml/XmlReader.h"
#include "gui/app/ConnectExchange.h"
#include "gui/app/GameDialogs.h"
#include "gui/app/GameParts.h"
#include "gui/map/GuiServices.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class BattleBoardPart;
class Color;
class CursorSet;
class Cursor;
class Font;
class FontTable;
class GameScreen;
class GameWindowMenuStrip;
class GameWindowPart;
class GuiClasses;
class NationId;
class PenTable;
class PurchasingPart;
class ReActionWindow;
class ResearchPart;
class RobotPlayer;
class ScreenMode;
class SystemProcess;
class SummaryPart;
class SystemSignal;
class TeamId;
class TechnologyId;
class TerritoryId;
class UnitImages;

namespace client {
class GameMasterClientPort;
class GameMasterClientSocket;
class GameMasterRequest;
class GameMasterResponse;
class BeginMoveResponse;
class ConnectResponse;
class GetBattleStateResponse;
class GetMoveableStateResponse;
class GetPurchasedUnitsResponse;
class ViewRequest;
} // namespace client

// What the client core starts and connects to; tests name stand-ins.
struct GuiPrograms {
    std::string server = "Zel-Server";
    std::string robot = "Zel-Lua";
    std::string serverPort = "Zel-Server";
};

// The graphical client's core: it owns the fonts, the game screen and what lives on it, the game
// window and the connection to the server, sends every request of the client and receives every
// view. One exists while the program runs.
class GuiInterface : public client::ClientApplication,
                     public GuiServices,
                     public ConnectExchange {
public:
    using Programs = GuiPrograms;

    // The modes of play the mode dialog offers.
    enum Mode { SINGLE_PLAYER = 1, HOST_NETWORK_GAME = 2, CONNECT_TO_NETWORK_GAME = 3, QUIT = 4 };

    // Builds everything up to the open game window and the map data, on the process's wait.
    // Throws font_not_found, invalid_screen_mode, no_gui (the cause shown as a notice first) and
    // std::bad_alloc; nothing is left open then.
    // The parts are what the game window, the boards and the dialogs are made of; the dialogs are
    // those that the commands and the set-up of a game run.
    explicit GuiInterface(SystemProcess& process, Programs programs = Programs(),
                          std::shared_ptr<GameParts> parts = GameParts::standard(),
                          std::shared_ptr<GameDialogs> dialogs = GameDialogs::standard());
    ~GuiInterface() override;
    GuiInterface(const GuiInterface&) = delete;
    GuiInterface& operator=(const GuiInterface&) = delete;

    // Shows the mode dialog and plays the chosen mode.
    void run();
    // Sets up the mode and runs the main loop.
    void play(int mode);
    // What a mode needs: a local connection (modes 1 and 2; the process is done when it fails),
    // an unconnected TCP client (mode 3), or the end (mode 4).
    void setUpMode(int mode);
    // Serves the wait until the process is done. Throws no_gui when the client was left without
    // a screen.
    void runMainLoop();

    // Connection.
    bool connectLocal();
    bool ensureLocalServer();
    bool createClientPort();
    bool connectRemote();
    bool disconnect(bool force);
    void postClientConnected();
    void postClientDisconnected();
    bool isConnected() const noexcept { return m_connected; }
    // Whether the connection has a request waiting for its response or a view not yet handled.
    bool isBusy() const noexcept;
    client::GameMasterClientSocket* getClientSocket() const noexcept { return m_socketClient.get(); }

    // Screen and window.
    GameScreen* loadPrefs();
    GameScreen* openScreen(const ScreenMode& mode);
    void changeScreen(const ScreenMode& mode);
    void openWindow();
    void closeWindow();

    // Held dialogs.
    void closeDialogs();
    // Keeps the dialog as the about dialog, with the core as its window listener; showAbout's
    // dialog is held here, and until that dialog exists any window stands in for it.
    void holdAboutDialog(std::unique_ptr<ReActionWindow> dialog);
    // Opens the about dialog; nothing while one is shown.
    void showAbout();

    // Robots (started by the set-up of the players): one per side that robots play. startRobot
    // keeps the robot also when it did not start; false then, and when the script's path names no
    // regular file. clearRobots drops them all, which closes their pipes; their programs run on.
    bool startRobot(const TeamId& side, const std::string& scriptPath) override;
    void clearRobots() override;
    const std::list<std::shared_ptr<RobotPlayer>>& getRobots() const noexcept override { return m_robots; }

    // Frees the object on the wait loop's next pass, after the handler that is still using it.
    template <typename T>
    void deleteLater(std::unique_ptr<T> object)
    {
        if (object)
            queueDeletion(std::shared_ptr<void>(std::move(object)));
    }
    template <typename T>
    void deleteLater(std::shared_ptr<T> object)
    {
        if (object)
            queueDeletion(std::move(object));
    }

    // Round trip: the request is taken over; the response belongs to the caller. Null without a
    // request, a connection or a response.
    std::unique_ptr<client::GameMasterResponse> doRequest(std::unique_ptr<client::GameMasterRequest> request);
    std::unique_ptr<client::GetPurchasedUnitsResponse>
    doGetPurchasedUnitsRequest(std::unique_ptr<client::GameMasterRequest> request) override;
    std::unique_ptr<client::GetBattleStateResponse>
    doGetBattleStateRequest(std::unique_ptr<client::GameMasterRequest> request) override;
    std::unique_ptr<client::GetMoveableStateResponse>
    doGetMoveableStateRequest(std::unique_ptr<client::GameMasterRequest> request) override;
    std::unique_ptr<client::BeginMoveResponse> doBeginMoveRequest(std::unique_ptr<client::GameMasterRequest> request) override;
    std::unique_ptr<client::GameMasterResponse>
    doDisconnectRequest(std::unique_ptr<client::GameMasterRequest> request);
    // Keeps the server's numbers and address when the server accepted.
    std::unique_ptr<client::ConnectResponse> doConnectRequest(std::unique_ptr<client::GameMasterRequest> request) override;
    // The response's accepted flag; its reason, or the default reason without a response.
    bool requestAccepted(std::unique_ptr<client::GameMasterRequest> request, ReasonId& reason) override;
    bool requestAccepted(std::unique_ptr<client::GameMasterRequest> request) override;
    // Shows the text, as it is, modally; returns when the user has closed it.
    void showNotice(const std::string& text) override;
    // Hands a view the client built to the connection's queue, which owns it from then on;
    // nothing without a connection.
    void postViewRequest(std::unique_ptr<client::ViewRequest> view);

    // Accessors; the indexes are not checked.
    GameScreen* getGameScreen() const noexcept override { return m_gameScreen.get(); }
    ReActionWindow* getGameWindow() const noexcept override;
    // The game window's entries for the views of the game display; null without a window.
    GameWindowPart* getGameWindowPart() const noexcept override { return m_gameWindow.get(); }
    GameParts& getParts() const noexcept { return *m_parts; }
    GameDialogs& getDialogs() const noexcept { return *m_dialogs; }
    // The menus of the chosen mode; null until a mode with menus was set up.
    GameWindowMenuStrip* getMenuStrip() const noexcept { return m_menuStrip.get(); }
    Cursor* getCursor(int index) const override;
    Color* getPen(int index) const override;
    Font* getFont(int index) const override;
    std::string getTechnologyName(const TechnologyId& technology) override;
    std::string getNationName(const NationId& nation) override;
    bool isViewOpen() const noexcept { return m_viewOpen; }
    void setEndActionEnabled(bool enabled) noexcept override { m_endActionEnabled = enabled; }
    bool isEndActionEnabled() const noexcept override { return m_endActionEnabled; }
    bool isSinglePlayer() const noexcept override { return m_singlePlayer; }
    uint32_t getServerReleaseMajor() const noexcept override { return m_serverReleaseMajor; }
    uint32_t getServerReleaseMinor() const noexcept override { return m_serverReleaseMinor; }
    uint32_t getServerVersionMajor() const noexcept override { return m_serverVersionMajor; }
    uint32_t getServerVersionMinor() const noexcept override { return m_serverVersionMinor; }
    const std::string& getServerAddress() const noexcept override { return m_serverAddress; }
    SystemProcess& getProcess() const noexcept override { return m_process; }

    // Window events of the dialogs held here.
    void windowOpened(WindowEvent& event) override;
    void windowClosed(WindowEvent& event) override;
    void windowActivated(WindowEvent& event) override;
    void windowDeactivated(WindowEvent& event) override;

    // Views.
    void handleRefresh(XmlReader& reader) override;
    void handleStopPurchasing(XmlReader& reader) override;
    void handleUpdateTurn(XmlReader& reader) override;
    void handleCloseView(XmlReader& reader) override;
    void handleChangeScreenMode(XmlReader& reader) override;
    void handleStopCombatMovement(XmlReader& reader) override;
    void handleStartNonCombatMovement(XmlReader& reader) override;
    void handleStopNonCombatMovement(XmlReader& reader) override;
    void handleStartGame(XmlReader& reader) override;
    void handleStopGame(XmlReader& reader) override;
    void handleUpdateView(XmlReader& reader) override;
    void handleStopCombat(XmlReader& reader) override;
    void handleRemoveUnitMove(XmlReader& reader) override;
    void handleShutdown(XmlReader& reader) override;
    void handleStopLandBattle(XmlReader& reader) override;
    void handleStopSeaBattle(XmlReader& reader) override;
    void handleStopRaidBattle(XmlReader& reader) override;
    void handleAddUnit(XmlReader& reader) override;
    void handleStartPurchasing(XmlReader& reader) override;
    void handleUpdatePurchased(XmlReader& reader) override;
    void handleStartLandBattle(XmlReader& reader) override;
    void handleUpdateLandBattleAttacker(XmlReader& reader) override;
    void handleUpdateLandBattleDefender(XmlReader& reader) override;
    void handleUpdateSeaBattleDefender(XmlReader& reader) override;
    void handleUpdateDeployedUnits(XmlReader& reader) override;
    void handleStartUnitDeployment(XmlReader& reader) override;
    void handleUpdateRaidBattle(XmlReader& reader) override;
    void handleUpdateDeployableUnits(XmlReader& reader) override;
    void handleUpdateUnit(XmlReader& reader) override;
    void handleRemoveUnit(XmlReader& reader) override;
    void handleStopUnitDeployment(XmlReader& reader) override;
    void handleUpdateNonCombatMove(XmlReader& reader) override;
    void handleAddNonCombatMove(XmlReader& reader) override;
    void handleAddCombatMove(XmlReader& reader) override;
    void handleStartSeaBattle(XmlReader& reader) override;
    void handleUpdateSeaBattleAttacker(XmlReader& reader) override;
    void handleUpdateCombatMove(XmlReader& reader) override;
    void handleStartCombatMovement(XmlReader& reader) override;
    void handleUpdateCombatMovement(XmlReader& reader) override;
    void handleOpenView(XmlReader& reader) override;
    void handleUpdateTerritory(XmlReader& reader) override;
    void handleUpdateLandBattle(XmlReader& reader) override;
    void handleUpdateSeaBattle(XmlReader& reader) override;
    void handleStartResearch(XmlReader& reader) override;
    void handleUpdateResearch(XmlReader& reader) override;
    void handleStopResearch(XmlReader& reader) override;
    void handleNotifySummary(XmlReader& reader) override;
    void handleUpdateNation(XmlReader& reader) override;
    void handleAddChatText(XmlReader& reader) override;
    void handleStartRaidBattle(XmlReader& reader) override;
    void handleStartCombat(XmlReader& reader) override;
    void handleUpdateCombat(XmlReader& reader) override;
    // Noted here and told to the user from the main loop, once the transport's call has returned.
    void connectionLost() override;

private:
    void buildScreenAndData();
    void releaseScreen() noexcept;
    void loadMapData();
    void queueDeletion(std::shared_ptr<void> object);
    void deletePending() noexcept;
    void requestDone() noexcept;
    void tellLostConnection();
    void closeGameView();
    void setMenuStrip(std::unique_ptr<GameWindowMenuStrip> strip);
    // Hides the held window and frees it once the handler that may still use it has returned.
    template <typename Part>
    void endPart(std::unique_ptr<Part>& held)
    {
        if (auto part = std::move(held)) {
            part->setVisible(false);
            deleteLater(std::move(part));
        }
    }
    // The handlers' common steps.
    template <typename View>
    void forwardView(XmlReader& reader, void (GameWindowPart::*entry)(const View&));
    template <typename View>
    void startBattle(XmlReader& reader,
                     std::unique_ptr<BattleBoardPart> (GameParts::*make)(GuiInterface&, const TerritoryId&),
                     void (BattleBoardPart::*start)(const View&), void (GameWindowPart::*entry)(const View&));
    template <typename View>
    void updateBattle(XmlReader& reader, void (BattleBoardPart::*update)(const View&));
    template <typename View>
    void stopBattle(XmlReader& reader, void (GameWindowPart::*entry)(const View&));
    bool reopenScreen(const ScreenMode& mode) noexcept;
    void quitStartedServer();
    template <typename Response>
    std::unique_ptr<Response> expect(std::unique_ptr<client::GameMasterResponse> response);

    SystemProcess& m_process;
    Programs m_programs;
    Catalog m_catalog;
    std::unique_ptr<FontTable> m_fontTable;
    std::unique_ptr<GuiClasses> m_guiClasses;
    std::unique_ptr<GameScreen> m_gameScreen;
    std::unique_ptr<PenTable> m_penTable;
    std::unique_ptr<UnitImages> m_unitImages;
    std::unique_ptr<CursorSet> m_cursorSet;
    std::shared_ptr<GameParts> m_parts;
    std::shared_ptr<GameDialogs> m_dialogs;
    std::unique_ptr<ReActionWindow> m_aboutDialog;
    std::unique_ptr<BattleBoardPart> m_battleBoard;
    std::unique_ptr<SummaryPart> m_nationalSummaryDialog;
    std::unique_ptr<PurchasingPart> m_purchasingDialog;
    std::unique_ptr<ResearchPart> m_researchDialog;
    std::unique_ptr<GameWindowPart> m_gameWindow;
    std::unique_ptr<client::GameMasterClientPort> m_portClient;
    std::unique_ptr<client::GameMasterClientSocket> m_socketClient;
    std::unique_ptr<GameWindowMenuStrip> m_menuStrip;
    bool m_viewOpen = false;
    bool m_endActionEnabled = true;
    bool m_singlePlayer = false;
    bool m_connected = false;
    uint32_t m_serverReleaseMajor = 0;
    uint32_t m_serverReleaseMinor = 0;
    uint32_t m_serverVersionMajor = 0;
    uint32_t m_serverVersionMinor = 0;
    std::string m_serverAddress;
    std::list<std::shared_ptr<RobotPlayer>> m_robots;
    // Whether this client started the local server (it then quits it on the way out).
    bool m_startedServer = false;
    // Mode 2: a server this client starts is the network's, on the game's TCP port.
    bool m_hosting = false;
    // A loss the transport told, not yet told to the user.
    bool m_connectionLost = false;
    // No screen could be opened again after a failed change: the client ends.
    bool m_withoutScreen = false;
    std::vector<std::shared_ptr<void>> m_pendingDeletions;
    // Requests waiting for their responses, one inside the other's wait.
    int m_requestDepth = 0;
    std::shared_ptr<SystemSignal> m_deletionSignal;
    // Ctrl-C, and the desktop's close button, end the client.
    std::shared_ptr<SystemSignal> m_breakSignal;
};
