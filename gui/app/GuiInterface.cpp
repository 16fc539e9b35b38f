#include "GuiInterface.h"

#include "gui/battle/BattleBoardPart.h"
#include "ClientConnectionMessages.h"
#include "gui/map/GameWindowPart.h"
#include "gui/map/GameScreen.h"
#include "ModeDialog.h"
#include "PrefsFile.h"
#include "gui/dialogs/PurchasingPart.h"
#include "LocalMenuStrip.h"
#include "RemoteDialog.h"
#include "RemoteMenuStrip.h"
#include "gui/dialogs/RobotPlayer.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/dialogs/SummaryPart.h"
#include "invalid_screen_mode.h"
#include "no_gui.h"

#include "client/connection/GameMasterClientPort.h"
#include "client/connection/GameMasterClientSocket.h"
#include "client/connection/port_connect_failed.h"
#include "client/requests/BeginMoveResponse.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "client/requests/GetBattleStateResponse.h"
#include "client/requests/GetMoveableStateResponse.h"
#include "client/requests/GetPurchasedUnitsResponse.h"
#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/CloseViewRequest.h"
#include "client/views/NotifySummaryRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartNonCombatMovementRequest.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopResearchRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateResearchRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "client/views/ChangeScreenModeRequest.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "foundation/texts/Messenger.h"
#include "foundation/xml/XmlReader.h"
#include "gui/dialogs/NotifyDialog.h"
#include "gui/map/FontTable.h"
#include "gui/map/PenTable.h"
#include "gui/render/CursorSet.h"
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/render/UnitImages.h"
#include "gui/render/data_error.h"
#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/GuiClasses.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/ScreenMode.h"
#include "gui/toolkit/WindowEvent.h"
#include "gui/toolkit/bad_screen_mode.h"
#include "gui/toolkit/cursor_not_found.h"
#include "gui/toolkit/picture_not_found.h"
#include "platform/Signals.h"
#include "platform/ui/requesters/EasyRequest.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

namespace {

// Catalog texts of the core.
constexpr uint32_t TEXT_NULL = 0;
constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_IMPORTANT = 3;
constexpr uint32_t TEXT_CANT_OPEN_FILE = 30;
constexpr uint32_t TEXT_CANNOT_CHANGE_SCREEN_MODE = 97;
constexpr uint32_t TEXT_SCREEN_MODE_INVALID = 98;
constexpr uint32_t TEXT_SCREEN_TITLE = 102;
constexpr uint32_t TEXT_CANT_OPEN_GAME_SCREEN = 119;
constexpr uint32_t TEXT_CANT_FIND_SERVER = 120;
constexpr uint32_t TEXT_CANT_START_SERVER = 121;
constexpr uint32_t TEXT_CANT_CONNECT = 122;
constexpr uint32_t TEXT_CONNECTION_LOST = 286;
constexpr uint32_t TEXT_CANT_OPEN_DATA_FILE = 325;

constexpr const char* CENTROIDS_PATH = "Data/Map/TerritoryCentroids.zel";

// The protocol release this client speaks.
constexpr uint32_t RELEASE_MAJOR = 3;
constexpr uint32_t RELEASE_MINOR = 4;

// How often, and how far apart, the core looks for the port of a server it started.
constexpr int SERVER_LOOKS = 5;
constexpr uint32_t SERVER_LOOK_MICROSECONDS = 600000;

// Ends a wait of the loop once its timer has run out.
class Pause : public TimerListener {
public:
    void timerExpired(SystemTimer&) override { m_over = true; }
    bool isOver() const noexcept { return m_over; }

private:
    bool m_over = false;
};

// Waits on the process's loop, which keeps serving the screen, until the pause is over; false
// when the process was told to end meanwhile.
bool pause(SystemProcess& process, uint32_t microseconds)
{
    Pause pause;
    const auto timer = process.createTimer(&pause, 0, microseconds);
    timer->start();
    while (!pause.isOver() && !process.isDone())
        process.wait();
    return pause.isOver();
}

// Sets the busy pointer of a window for as long as it lives and then gives the window back the
// state it found, so that one busy holder (the Waiting dialog) outlasts a notice; the window is
// asked for again at the end, since a view handled meanwhile may have freed it.
class BusyPointer {
public:
    explicit BusyPointer(std::function<ReActionWindow*()> window)
        : m_find(std::move(window))
        , m_window(m_find())
        , m_wasBusy(m_window && m_window->isBusy())
    {
        if (m_window)
            m_window->setBusy(true);
    }
    ~BusyPointer()
    {
        if (m_window && m_find() == m_window)
            m_window->setBusy(m_wasBusy);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    std::function<ReActionWindow*()> m_find;
    ReActionWindow* m_window;
    bool m_wasBusy;
};

} // namespace

GuiInterface::GuiInterface(SystemProcess& process, Programs programs, std::shared_ptr<GameParts> parts,
                           std::shared_ptr<GameDialogs> dialogs)
    : m_process(process)
    , m_programs(std::move(programs))
    , m_fontTable(std::make_unique<FontTable>())
    , m_guiClasses(std::make_unique<GuiClasses>())
    , m_parts(std::move(parts))
    , m_dialogs(std::move(dialogs))
    , m_deletionSignal(process.createSignal())
    , m_breakSignal(process.createSignal(platform::CTRL_C_BIT))
{
    m_deletionSignal->connect([this] { deletePending(); });
    m_breakSignal->connect([this] { m_process.setDone(); });
    buildScreenAndData();
}

void GuiInterface::buildScreenAndData()
{
    try {
        m_gameScreen.reset(loadPrefs());
        openWindow();
        loadMapData();
    } catch (const data_error& failure) {
        showNotice(m_catalog.format(m_catalog.getString(TEXT_CANT_OPEN_DATA_FILE), {failure.getFileName()}));
        releaseScreen();
        throw no_gui();
    } catch (...) {
        releaseScreen();
        throw;
    }
}

void GuiInterface::releaseScreen() noexcept
{
    m_portClient.reset();
    closeWindow();
    m_gameScreen.reset();
}

void GuiInterface::loadMapData()
{
    TerritoryCentroids::load(CENTROIDS_PATH);
    TerritoryOutlines::load();
    TerritoryLabels::load();
    EdgeTerritoryTable::load();
    MarkerLoci::load();
}

GuiInterface::~GuiInterface()
{
    quitStartedServer();
    closeDialogs();
    m_portClient.reset();
    closeWindow();
    // What the window left to free (the game view) goes while the screen is still there.
    m_pendingDeletions.clear();
    m_gameScreen.reset();
    m_socketClient.reset();
    m_pendingDeletions.clear();
    m_guiClasses.reset();
    m_fontTable.reset();
}

// The server that this client started for its single-player game ends with it, and its robots
// with the server; one it found running is left alone.
void GuiInterface::quitStartedServer()
{
    if (!m_startedServer || !m_portClient || !m_connected)
        return;
    const bool wasDone = m_process.isDone();
    try {
        // The request's wait must run although the process is ending.
        m_portClient->doRequest(std::make_unique<client::QuitGameRequest>());
    } catch (...) {
        // the server goes with its last client anyway
    }
    if (wasDone)
        m_process.setDone();
}

void GuiInterface::run()
{
    int mode = QUIT;
    {
        ModeDialog dialog(*m_gameScreen, getCursor(CursorSet::Select));
        mode = dialog.run();
    }
    play(mode);
}

void GuiInterface::play(int mode)
{
    setUpMode(mode);
    runMainLoop();
}

void GuiInterface::setUpMode(int mode)
{
    switch (mode) {
    case SINGLE_PLAYER:
    case HOST_NETWORK_GAME:
        m_hosting = mode == HOST_NETWORK_GAME;
        if (connectLocal()) {
            setMenuStrip(std::make_unique<LocalMenuStrip>(*this));
            m_singlePlayer = mode == SINGLE_PLAYER;
        } else {
            m_process.setDone();
        }
        break;
    case CONNECT_TO_NETWORK_GAME:
        m_socketClient = std::make_unique<client::GameMasterClientSocket>(*this, m_process);
        setMenuStrip(std::make_unique<RemoteMenuStrip>(*this));
        break;
    default:
        m_process.setDone();
        break;
    }
}

void GuiInterface::setMenuStrip(std::unique_ptr<GameWindowMenuStrip> strip)
{
    if (m_gameWindow)
        m_gameWindow->getWindow().setMenuStrip(&strip->getMenu());
    m_menuStrip = std::move(strip);
}

void GuiInterface::runMainLoop()
{
    while (!m_process.isDone()) {
        m_process.wait();
        // The views that came before the loss go first: a server that quit sent its shutdown,
        // which ends the client without a notice.
        if (m_connectionLost && !isBusy())
            tellLostConnection();
    }
    if (m_withoutScreen)
        throw no_gui();
}

// The notice comes after the transport's call that found the loss: from the main loop, or from
// the request that met it.
void GuiInterface::tellLostConnection()
{
    m_connectionLost = false;
    if (!m_serverQuitting)
        showNotice(m_catalog.getString(TEXT_CONNECTION_LOST));
    m_process.setDone();
}

void GuiInterface::connectionLost()
{
    m_connectionLost = true;
}

bool GuiInterface::ensureLocalServer()
{
    if (PortConnection::portExists(m_programs.serverPort))
        return true;
    // A single-player server is no network server: loopback only, on any free port. A hosted
    // game's listens where the server would by itself: ZEL_TCP_PORT (6642 unset) on every
    // interface, or on the address ZEL_TCP_ADDRESS names.
    const std::vector<std::string> singlePlayer{"ZEL_TCP_ADDRESS=127.0.0.1", "ZEL_TCP_PORT=0"};
    if (!m_process.execute(m_programs.server, {}, m_hosting ? std::vector<std::string>{} : singlePlayer))
        return false;
    m_startedServer = true;
    BusyPointer busy([this] { return getGameWindow(); });
    for (int look = 0; look < SERVER_LOOKS; ++look) {
        if (!pause(m_process, SERVER_LOOK_MICROSECONDS))
            return false;
        if (PortConnection::portExists(m_programs.serverPort))
            return true;
    }
    return false;
}

bool GuiInterface::createClientPort()
{
    if (!PortConnection::portExists(m_programs.serverPort))
        return false;
    auto port = std::make_unique<client::GameMasterClientPort>(*this, m_programs.serverPort, m_process);
    m_portClient = std::move(port);
    return true;
}

bool GuiInterface::connectLocal()
{
    if (m_connected)
        return false;
    if (!ensureLocalServer()) {
        // one that started and did not open its port in time is left running, and not ours
        const bool started = std::exchange(m_startedServer, false);
        showNotice(m_catalog.getString(started ? TEXT_CANT_FIND_SERVER : TEXT_CANT_START_SERVER));
        return false;
    }
    bool portFound = false;
    try {
        portFound = createClientPort();
    } catch (const client::port_connect_failed&) {
        // the server went between the look and the connect: as a refused handshake
        portFound = true;
    }
    if (!portFound) {
        showNotice(m_catalog.getString(TEXT_CANT_FIND_SERVER));
        return false;
    }
    try {
        const auto response = doConnectRequest(std::make_unique<client::ConnectRequest>(RELEASE_MAJOR, RELEASE_MINOR));
        if (response && response->isAccepted())
            postClientConnected();
    } catch (...) {
        postClientDisconnected();
    }
    if (!m_connected) {
        m_portClient.reset();
        showNotice(m_catalog.getString(TEXT_CANT_CONNECT));
    }
    return m_connected;
}

bool GuiInterface::connectRemote()
{
    if (!m_socketClient || m_connected)
        return false;
    // open although not connected: the forced disconnect it asks for acts only on a connection
    if (m_socketClient->isConnected())
        return false;
    int result = RemoteDialog::CANCELLED;
    {
        RemoteDialog dialog(*m_gameScreen, *getFont(6), getCursor(CursorSet::Select), *this, *this,
                            m_socketClient->getSocket());
        result = dialog.run();
    }
    if (result == RemoteDialog::CANCELLED)
        return true;
    if (result == RemoteDialog::CONNECTED && m_socketClient->isConnected()) {
        postClientConnected();
        return true;
    }
    return false;
}

bool GuiInterface::disconnect(bool force)
{
    if (!m_socketClient || !m_connected)
        return false;
    if (!m_socketClient->isConnected()) {
        postClientDisconnected();
        return false;
    }
    const auto response = doDisconnectRequest(std::make_unique<client::DisconnectRequest>());
    if (!force && (!response || !response->isAccepted()))
        return false;
    m_socketClient->close();
    postClientDisconnected();
    return true;
}

bool GuiInterface::isBusy() const noexcept
{
    return (m_portClient && m_portClient->isBusy()) || (m_socketClient && m_socketClient->isBusy());
}

void GuiInterface::postClientConnected()
{
    if (m_connected)
        return;
    m_connected = true;
    Messenger::instance().post(this, ClientConnectedMessage());
}

void GuiInterface::postClientDisconnected()
{
    if (!m_connected)
        return;
    m_connected = false;
    // no server is left to close the game view
    if (m_viewOpen)
        closeGameView();
    Messenger::instance().post(this, ClientDisconnectedMessage());
}

GameScreen* GuiInterface::loadPrefs()
{
    ScreenMode mode;
    if (!PrefsFile().load(mode, *this))
        throw invalid_screen_mode();
    return openScreen(mode);
}

GameScreen* GuiInterface::openScreen(const ScreenMode& mode)
{
    const ColorTable colors = GameScreen::palette();
    try {
        return new GameScreen(*m_fontTable, m_catalog.getString(TEXT_SCREEN_TITLE), mode, colors);
    } catch (const bad_screen_mode&) {
        showNotice(m_catalog.getString(TEXT_SCREEN_MODE_INVALID));
        throw invalid_screen_mode();
    } catch (...) {
        showNotice(m_catalog.getString(TEXT_CANT_OPEN_GAME_SCREEN));
        throw no_gui();
    }
}

// Every window of the client on the old screen closes first, or the screen would wait for it.
// A mode that cannot be opened brings the old one back; without any screen the client ends.
void GuiInterface::changeScreen(const ScreenMode& mode)
{
    ScreenMode old;
    old.setDisplayId(m_gameScreen->getDisplayId());
    old.setSize(m_gameScreen->getWidth(), m_gameScreen->getHeight(), m_gameScreen->getDepth());
    old.setAutoScroll(m_gameScreen->isAutoScroll());
    closeDialogs();
    closeWindow();
    m_gameScreen.reset();
    if (reopenScreen(mode))
        return;
    if (!reopenScreen(old)) {
        m_withoutScreen = true;
        m_process.setDone();
    }
}

bool GuiInterface::reopenScreen(const ScreenMode& mode) noexcept
{
    try {
        m_gameScreen.reset(openScreen(mode));
        openWindow();
        return true;
    } catch (...) {
        closeWindow();
        m_gameScreen.reset();
        return false;
    }
}

void GuiInterface::openWindow()
{
    try {
        m_penTable = std::make_unique<PenTable>(*m_gameScreen);
        m_unitImages = std::make_unique<UnitImages>();
        m_cursorSet = std::make_unique<CursorSet>(*m_gameScreen);
        // The game window's view and menus come with the game; until then it is empty.
        m_gameWindow = m_parts->makeGameWindow(*this);
        m_gameWindow->getWindow().setVisible(true);
        if (m_menuStrip)
            m_gameWindow->getWindow().setMenuStrip(&m_menuStrip->getMenu());
    } catch (const picture_not_found& failure) {
        showNotice(m_catalog.format(m_catalog.getString(TEXT_CANT_OPEN_FILE), {failure.getFileName()}));
        closeWindow();
        throw no_gui();
    } catch (const cursor_not_found& failure) {
        showNotice(m_catalog.format(m_catalog.getString(TEXT_CANT_OPEN_FILE), {std::string(failure.getFileName())}));
        closeWindow();
        throw no_gui();
    } catch (...) {
        closeWindow();
        throw no_gui();
    }
}

void GuiInterface::closeWindow()
{
    m_gameWindow.reset();
    m_cursorSet.reset();
    m_unitImages.reset();
    m_penTable.reset();
}

void GuiInterface::holdAboutDialog(std::unique_ptr<ReActionWindow> dialog)
{
    dialog->setWindowListener(this);
    m_aboutDialog = std::move(dialog);
}

void GuiInterface::showAbout()
{
    if (m_aboutDialog)
        return;
    if (auto dialog = m_dialogs->makeAboutDialog(*this))
        holdAboutDialog(std::move(dialog));
}

namespace {

// Hides the held window and frees it once the handler that may still use it has returned.
template <typename Part>
void endPart(GuiInterface& gui, std::unique_ptr<Part>& held)
{
    if (auto part = std::move(held)) {
        part->setVisible(false);
        gui.deleteLater(std::move(part));
    }
}

} // namespace

void GuiInterface::closeDialogs()
{
    if (auto dialog = std::move(m_aboutDialog))
        dialog->setVisible(false);
    endPart(*this, m_purchasingDialog);
    endPart(*this, m_nationalSummaryDialog);
    endPart(*this, m_battleBoard);
    endPart(*this, m_researchDialog);
    clearRobots();
}

bool GuiInterface::startRobot(const TeamId& side, const std::string& scriptPath)
{
    auto robot = std::make_shared<RobotPlayer>(*this, side);
    m_robots.push_back(robot);
    return robot->start(m_programs.robot, scriptPath);
}

void GuiInterface::clearRobots()
{
    m_robots.clear();
}

ReActionWindow* GuiInterface::getGameWindow() const noexcept
{
    return m_gameWindow ? &m_gameWindow->getWindow() : nullptr;
}

void GuiInterface::queueDeletion(std::shared_ptr<void> object)
{
    m_pendingDeletions.push_back(std::move(object));
    m_deletionSignal->raise();
}

void GuiInterface::deletePending() noexcept
{
    // Not from the wait of a request: the handler that sent it may be the one using the objects.
    if (m_requestDepth > 0)
        return;
    // A destructor may queue more; those go on the next pass.
    std::vector<std::shared_ptr<void>> due;
    due.swap(m_pendingDeletions);
}

void GuiInterface::windowOpened(WindowEvent&) {}

void GuiInterface::windowClosed(WindowEvent& event)
{
    const ReActionWindow* closed = event.getWindow();
    if (m_aboutDialog && m_aboutDialog.get() == closed)
        deleteLater(std::move(m_aboutDialog));
    const auto forget = [&](auto& held) {
        if (held && held->getWindow() == closed)
            deleteLater(std::move(held));
    };
    forget(m_nationalSummaryDialog);
    forget(m_researchDialog);
    forget(m_purchasingDialog);
    forget(m_battleBoard);
}

void GuiInterface::windowActivated(WindowEvent&) {}

void GuiInterface::windowDeactivated(WindowEvent&) {}

std::unique_ptr<client::GameMasterResponse>
GuiInterface::doRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    if (!request)
        return nullptr;
    ++m_requestDepth;
    std::unique_ptr<client::GameMasterResponse> response;
    try {
        if (m_portClient)
            response = m_portClient->doRequest(std::move(request));
        else if (m_socketClient)
            response = m_socketClient->doRequest(std::move(request));
    } catch (...) {
        requestDone();
        throw;
    }
    requestDone();
    // A loss that this request met is the one notice the user gets: the caller's own notice of
    // the failed request would come in an ending client and is not shown. With views still to
    // handle, the main loop tells it after them.
    if (m_connectionLost && m_requestDepth == 0 && !isBusy())
        tellLostConnection();
    return response;
}

void GuiInterface::requestDone() noexcept
{
    // What the request's wait left pending goes on the next pass of the outer wait.
    if (--m_requestDepth == 0 && !m_pendingDeletions.empty())
        m_deletionSignal->raise();
}

template <typename Response>
std::unique_ptr<Response> GuiInterface::expect(std::unique_ptr<client::GameMasterResponse> response)
{
    if (auto* typed = dynamic_cast<Response*>(response.get())) {
        response.release();
        return std::unique_ptr<Response>(typed);
    }
    return nullptr;
}

std::unique_ptr<client::GetPurchasedUnitsResponse>
GuiInterface::doGetPurchasedUnitsRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::GetPurchasedUnitsResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::GetBattleStateResponse>
GuiInterface::doGetBattleStateRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::GetBattleStateResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::GetMoveableStateResponse>
GuiInterface::doGetMoveableStateRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::GetMoveableStateResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::BeginMoveResponse>
GuiInterface::doBeginMoveRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::BeginMoveResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::GameMasterResponse>
GuiInterface::doDisconnectRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::DisconnectResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::ConnectResponse>
GuiInterface::doConnectRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    auto response = expect<client::ConnectResponse>(doRequest(std::move(request)));
    if (response && response->isAccepted()) {
        m_serverReleaseMajor = response->getReleaseMajor();
        m_serverReleaseMinor = response->getReleaseMinor();
        m_serverVersionMajor = response->getVersionMajor();
        m_serverVersionMinor = response->getVersionMinor();
        m_serverAddress = response->getAddress();
    }
    return response;
}

bool GuiInterface::requestAccepted(std::unique_ptr<client::GameMasterRequest> request, ReasonId& reason)
{
    const auto response = doRequest(std::move(request));
    if (!response) {
        reason = ReasonId::UNSPECIFIED;
        return false;
    }
    reason = response->getReasonId();
    return response->isAccepted();
}

bool GuiInterface::requestAccepted(std::unique_ptr<client::GameMasterRequest> request)
{
    ReasonId ignored;
    return requestAccepted(std::move(request), ignored);
}

void GuiInterface::showNotice(const std::string& text)
{
    // An ending client waits for nobody.
    if (m_process.isDone())
        return;
    try {
        BusyPointer window([this] { return getGameWindow(); });
        BusyPointer board([this] { return m_battleBoard ? m_battleBoard->getWindow() : nullptr; });
        const std::string title = m_catalog.getString(TEXT_IMPORTANT);
        const std::string button = m_catalog.getString(TEXT_OK);
        if (!m_gameScreen || !m_penTable) {
            // before the screen and after it: the system's requester, the text never a format
            const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, title.c_str(), "%s", button.c_str()};
            ui::easyRequestArgs(nullptr, &easy, nullptr, {text});
            return;
        }
        NotifyDialog dialog(*m_gameScreen, *m_penTable, title, text, button);
        if (m_cursorSet)
            dialog.setDefaultCursor(m_cursorSet->getCursor(CursorSet::Select));
        dialog.run();
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void GuiInterface::postViewRequest(std::unique_ptr<client::ViewRequest> view)
{
    if (m_portClient)
        m_portClient->postViewRequest(std::move(view));
    else if (m_socketClient)
        m_socketClient->postViewRequest(std::move(view));
}

Cursor* GuiInterface::getCursor(int index) const
{
    return m_cursorSet->getCursor(index);
}

Color* GuiInterface::getPen(int index) const
{
    return m_penTable->getPen(index);
}

Font* GuiInterface::getFont(int index) const
{
    return m_fontTable->getFont(index);
}

std::string GuiInterface::getTechnologyName(const TechnologyId& technology)
{
    constexpr uint32_t FIRST_TECHNOLOGY_TEXT = 291;
    const uint32_t value = technology.value();
    return m_catalog.getString(value >= 1 && value <= 6 ? FIRST_TECHNOLOGY_TEXT + value - 1 : TEXT_NULL);
}

std::string GuiInterface::getNationName(const NationId& nation)
{
    switch (nation.value()) {
    case 1:
        return m_catalog.getString(39);
    case 2:
        return m_catalog.getString(41);
    case 4:
        return m_catalog.getString(40);
    case 5:
        return m_catalog.getString(42);
    case 6:
        return m_catalog.getString(38);
    default:
        return m_catalog.getString(TEXT_NULL);
    }
}

void GuiInterface::handleShutdown(XmlReader&)
{
    m_process.setDone();
}

void GuiInterface::handleChangeScreenMode(XmlReader& reader)
{
    if (m_viewOpen) {
        showNotice(m_catalog.getString(TEXT_CANNOT_CHANGE_SCREEN_MODE));
        return;
    }
    ScreenMode mode;
    if (reader.hasNext()) {
        client::ChangeScreenModeRequest view;
        view.read(reader);
        mode.setDisplayId(view.getDisplayId());
        mode.setSize(view.getWidth(), view.getHeight(), view.getDepth());
        mode.setAutoScroll(view.getAutoScroll());
    }
    if (mode.isUsable())
        changeScreen(mode);
    else
        showNotice(m_catalog.getString(TEXT_SCREEN_MODE_INVALID));
}


// The views of a game. Each handler tests its condition before it reads anything.

template <typename View>
void GuiInterface::readView(XmlReader& reader, View& view)
{
    if (reader.hasNext())
        view.read(reader);
}

template <typename View>
void GuiInterface::forwardView(XmlReader& reader, void (GameWindowPart::*entry)(const View&))
{
    if (!m_viewOpen)
        return;
    View view;
    readView(reader, view);
    (m_gameWindow.get()->*entry)(view);
}

// The board is held before it is told to start, so that the views for it that follow find it.
namespace {

// The menus learn of each battle that starts or stops.
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StartLandBattleRequest& view) { strip.startLandBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StartSeaBattleRequest& view) { strip.startSeaBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StartRaidBattleRequest& view) { strip.startRaidBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StopLandBattleRequest& view) { strip.stopLandBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StopSeaBattleRequest& view) { strip.stopSeaBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StopRaidBattleRequest& view) { strip.stopRaidBattle(view); }

} // namespace

template <typename View>
void GuiInterface::startBattle(XmlReader& reader,
                               std::unique_ptr<BattleBoardPart> (GameParts::*make)(GuiInterface&, const TerritoryId&),
                               void (BattleBoardPart::*start)(const View&), void (GameWindowPart::*entry)(const View&))
{
    if (!m_viewOpen || m_battleBoard)
        return;
    View view;
    readView(reader, view);
    m_battleBoard = (m_parts.get()->*make)(*this, view.getTerritoryId());
    if (m_battleBoard)
        (m_battleBoard.get()->*start)(view);
    (m_gameWindow.get()->*entry)(view);
    if (m_menuStrip)
        tellMenuStrip(*m_menuStrip, view);
}

template <typename View>
void GuiInterface::updateBattle(XmlReader& reader, void (BattleBoardPart::*update)(const View&))
{
    if (!m_viewOpen || !m_battleBoard)
        return;
    View view;
    readView(reader, view);
    (m_battleBoard.get()->*update)(view);
}

// The battle ends on the screen even when its view cannot be read: the board goes, and the window
// (the battle tool, the menus) learns of the end, from an empty view; the failure then passes on.
template <typename View>
void GuiInterface::stopBattle(XmlReader& reader, void (GameWindowPart::*entry)(const View&))
{
    if (!m_viewOpen || !m_battleBoard)
        return;
    auto view = std::make_unique<View>();
    std::exception_ptr failure;
    try {
        readView(reader, *view);
    } catch (...) {
        failure = std::current_exception();
        view = std::make_unique<View>();
    }
    endPart(*this, m_battleBoard);
    (m_gameWindow.get()->*entry)(*view);
    if (m_menuStrip)
        tellMenuStrip(*m_menuStrip, *view);
    if (failure)
        std::rethrow_exception(failure);
}

void GuiInterface::handleRefresh(XmlReader&)
{
    if (!m_viewOpen)
        return;
    m_gameWindow->getWindow().reattach();
    m_gameWindow->refresh();
    const auto show = [](WindowPart* part) {
        if (!part)
            return;
        if (!part->isOpen())
            part->setVisible(true);
        part->reattach();
    };
    show(m_battleBoard.get());
    show(m_purchasingDialog.get());
    show(m_nationalSummaryDialog.get());
    show(m_researchDialog.get());
}

void GuiInterface::handleStopPurchasing(XmlReader&)
{
    if (m_viewOpen)
        endPart(*this, m_purchasingDialog);
}

void GuiInterface::handleOpenView(XmlReader& reader)
{
    if (m_viewOpen)
        return;
    client::OpenViewRequest view;
    readView(reader, view);
    m_gameWindow->openView(view);
    m_viewOpen = true;
    if (m_menuStrip)
        m_menuStrip->openView(view);
}

void GuiInterface::handleCloseView(XmlReader&)
{
    if (m_viewOpen)
        closeGameView();
}

void GuiInterface::closeGameView()
{
    m_gameWindow->closeView();
    closeDialogs();
    m_viewOpen = false;
    if (m_menuStrip)
        m_menuStrip->closeView(client::CloseViewRequest());
}

// Views arrive while the window is up, the closing of the game among them: nothing held before
// is used after it.
void GuiInterface::handleStopGame(XmlReader& reader)
{
    if (!m_viewOpen)
        return;
    client::StopGameRequest view;
    readView(reader, view);
    const auto parts = m_parts;
    parts->runGameOver(*this, view.getTeamId(), view.getVerdictId());
}

void GuiInterface::handleStartPurchasing(XmlReader& reader)
{
    if (!m_viewOpen || m_purchasingDialog)
        return;
    client::StartPurchasingRequest view;
    readView(reader, view);
    m_purchasingDialog = m_parts->makePurchasingDialog(*this);
    if (m_purchasingDialog)
        m_purchasingDialog->setPurchasable(view);
}

void GuiInterface::handleUpdatePurchased(XmlReader& reader)
{
    if (!m_viewOpen || !m_purchasingDialog)
        return;
    client::UpdatePurchasedRequest view;
    readView(reader, view);
    m_purchasingDialog->updatePurchased(view);
}

void GuiInterface::handleStartResearch(XmlReader& reader)
{
    if (!m_viewOpen || m_researchDialog)
        return;
    client::StartResearchRequest view;
    readView(reader, view);
    m_researchDialog = m_parts->makeResearchDialog(*this, view);
}

void GuiInterface::handleUpdateResearch(XmlReader& reader)
{
    if (!m_viewOpen || !m_researchDialog)
        return;
    client::UpdateResearchRequest view;
    readView(reader, view);
    m_researchDialog->update(view);
}

// As the end of the game: the discovery window runs while views go on arriving.
void GuiInterface::handleStopResearch(XmlReader& reader)
{
    if (!m_viewOpen || !m_researchDialog)
        return;
    client::StopResearchRequest view;
    readView(reader, view);
    endPart(*this, m_researchDialog);
    if (view.getTechnologyCount() == 0)
        return;
    const auto parts = m_parts;
    parts->runDiscovery(*this, view);
}

void GuiInterface::handleNotifySummary(XmlReader& reader)
{
    if (!m_viewOpen || m_nationalSummaryDialog)
        return;
    client::NotifySummaryRequest view;
    readView(reader, view);
    m_nationalSummaryDialog = m_parts->makeNationalSummaryDialog(*this);
    if (m_nationalSummaryDialog)
        m_nationalSummaryDialog->update(view);
}

void GuiInterface::handleUpdateNation(XmlReader& reader)
{
    if (!m_viewOpen || !m_nationalSummaryDialog)
        return;
    client::UpdateNationRequest view;
    readView(reader, view);
    m_nationalSummaryDialog->updateNation(view);
}

void GuiInterface::handleStartLandBattle(XmlReader& reader)
{
    startBattle<client::StartLandBattleRequest>(reader, &GameParts::makeLandBattleBoard, &BattleBoardPart::startLandBattle,
                                               &GameWindowPart::startLandBattle);
}

void GuiInterface::handleStopLandBattle(XmlReader& reader)
{
    stopBattle<client::StopLandBattleRequest>(reader, &GameWindowPart::stopLandBattle);
}

void GuiInterface::handleStartSeaBattle(XmlReader& reader)
{
    startBattle<client::StartSeaBattleRequest>(reader, &GameParts::makeSeaBattleBoard, &BattleBoardPart::startSeaBattle,
                                               &GameWindowPart::startSeaBattle);
}

void GuiInterface::handleStopSeaBattle(XmlReader& reader)
{
    stopBattle<client::StopSeaBattleRequest>(reader, &GameWindowPart::stopSeaBattle);
}

void GuiInterface::handleStartRaidBattle(XmlReader& reader)
{
    startBattle<client::StartRaidBattleRequest>(reader, &GameParts::makeRaidBattleBoard, &BattleBoardPart::startRaidBattle,
                                               &GameWindowPart::startRaidBattle);
}

void GuiInterface::handleStopRaidBattle(XmlReader& reader)
{
    stopBattle<client::StopRaidBattleRequest>(reader, &GameWindowPart::stopRaidBattle);
}

void GuiInterface::handleUpdateLandBattleAttacker(XmlReader& reader)
{
    updateBattle<client::UpdateLandBattleAttackerRequest>(reader, &BattleBoardPart::updateLandBattleAttacker);
}

void GuiInterface::handleUpdateLandBattleDefender(XmlReader& reader)
{
    updateBattle<client::UpdateLandBattleDefenderRequest>(reader, &BattleBoardPart::updateLandBattleDefender);
}

void GuiInterface::handleUpdateSeaBattleDefender(XmlReader& reader)
{
    updateBattle<client::UpdateSeaBattleDefenderRequest>(reader, &BattleBoardPart::updateSeaBattleDefender);
}

void GuiInterface::handleUpdateRaidBattle(XmlReader& reader)
{
    updateBattle<client::UpdateRaidBattleRequest>(reader, &BattleBoardPart::updateRaidBattle);
}

void GuiInterface::handleUpdateSeaBattleAttacker(XmlReader& reader)
{
    updateBattle<client::UpdateSeaBattleAttackerRequest>(reader, &BattleBoardPart::updateSeaBattleAttacker);
}

void GuiInterface::handleUpdateLandBattle(XmlReader& reader)
{
    updateBattle<client::UpdateLandBattleRequest>(reader, &BattleBoardPart::updateLandBattle);
}

void GuiInterface::handleUpdateSeaBattle(XmlReader& reader)
{
    updateBattle<client::UpdateSeaBattleRequest>(reader, &BattleBoardPart::updateSeaBattle);
}

void GuiInterface::handleUpdateTurn(XmlReader& reader)
{
    forwardView<client::UpdateTurnRequest>(reader, &GameWindowPart::updateTurn);
}

void GuiInterface::handleStopCombatMovement(XmlReader& reader)
{
    forwardView<client::StopCombatMovementRequest>(reader, &GameWindowPart::stopCombatMovement);
}

void GuiInterface::handleStartNonCombatMovement(XmlReader& reader)
{
    forwardView<client::StartNonCombatMovementRequest>(reader, &GameWindowPart::startNonCombatMovement);
}

void GuiInterface::handleStopNonCombatMovement(XmlReader& reader)
{
    forwardView<client::StopNonCombatMovementRequest>(reader, &GameWindowPart::stopNonCombatMovement);
}

void GuiInterface::handleStartGame(XmlReader& reader)
{
    forwardView<client::StartGameRequest>(reader, &GameWindowPart::startGame);
}

void GuiInterface::handleUpdateView(XmlReader& reader)
{
    forwardView<client::UpdateViewRequest>(reader, &GameWindowPart::updateView);
}

void GuiInterface::handleStopCombat(XmlReader& reader)
{
    forwardView<client::StopCombatRequest>(reader, &GameWindowPart::stopCombat);
}

void GuiInterface::handleRemoveUnitMove(XmlReader& reader)
{
    forwardView<client::RemoveUnitMoveRequest>(reader, &GameWindowPart::removeUnitMove);
}

void GuiInterface::handleAddUnit(XmlReader& reader)
{
    forwardView<client::AddUnitRequest>(reader, &GameWindowPart::addUnit);
}

void GuiInterface::handleUpdateDeployedUnits(XmlReader& reader)
{
    forwardView<client::UpdateDeployedUnitsRequest>(reader, &GameWindowPart::updateDeployedUnits);
}

void GuiInterface::handleStartUnitDeployment(XmlReader& reader)
{
    forwardView<client::StartUnitDeploymentRequest>(reader, &GameWindowPart::startUnitDeployment);
}

void GuiInterface::handleUpdateDeployableUnits(XmlReader& reader)
{
    forwardView<client::UpdateDeployableUnitsRequest>(reader, &GameWindowPart::updateDeployableUnits);
}

void GuiInterface::handleUpdateUnit(XmlReader& reader)
{
    forwardView<client::UpdateUnitRequest>(reader, &GameWindowPart::updateUnit);
}

void GuiInterface::handleRemoveUnit(XmlReader& reader)
{
    forwardView<client::RemoveUnitRequest>(reader, &GameWindowPart::removeUnit);
}

void GuiInterface::handleStopUnitDeployment(XmlReader& reader)
{
    forwardView<client::StopUnitDeploymentRequest>(reader, &GameWindowPart::stopUnitDeployment);
}

void GuiInterface::handleUpdateNonCombatMove(XmlReader& reader)
{
    forwardView<client::UpdateNonCombatMoveRequest>(reader, &GameWindowPart::updateNonCombatMove);
}

void GuiInterface::handleAddNonCombatMove(XmlReader& reader)
{
    forwardView<client::AddNonCombatMoveRequest>(reader, &GameWindowPart::addNonCombatMove);
}

void GuiInterface::handleAddCombatMove(XmlReader& reader)
{
    forwardView<client::AddCombatMoveRequest>(reader, &GameWindowPart::addCombatMove);
}

void GuiInterface::handleUpdateCombatMove(XmlReader& reader)
{
    forwardView<client::UpdateCombatMoveRequest>(reader, &GameWindowPart::updateCombatMove);
}

void GuiInterface::handleStartCombatMovement(XmlReader& reader)
{
    forwardView<client::StartCombatMovementRequest>(reader, &GameWindowPart::startCombatMovement);
}

void GuiInterface::handleUpdateCombatMovement(XmlReader& reader)
{
    forwardView<client::UpdateCombatMovementRequest>(reader, &GameWindowPart::updateCombatMovement);
}

void GuiInterface::handleUpdateTerritory(XmlReader& reader)
{
    forwardView<client::UpdateTerritoryRequest>(reader, &GameWindowPart::updateTerritory);
}

void GuiInterface::handleAddChatText(XmlReader& reader)
{
    forwardView<client::AddChatTextRequest>(reader, &GameWindowPart::addChatText);
}

void GuiInterface::handleStartCombat(XmlReader& reader)
{
    forwardView<client::StartCombatRequest>(reader, &GameWindowPart::startCombat);
}

void GuiInterface::handleUpdateCombat(XmlReader& reader)
{
    forwardView<client::UpdateCombatRequest>(reader, &GameWindowPart::updateCombat);
}
