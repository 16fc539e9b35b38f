#include "GuiInterface.h"

#include "ClientConnectionMessages.h"
#include "GameScreen.h"
#include "ModeDialog.h"
#include "NotifyDialog.h"
#include "PrefsFile.h"
#include "RemoteDialog.h"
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

// Sets the busy pointer of the window for as long as it lives.
class BusyPointer {
public:
    explicit BusyPointer(ReActionWindow* window)
        : m_window(window)
    {
        if (m_window)
            m_window->setBusy(true);
    }
    ~BusyPointer()
    {
        if (m_window)
            m_window->setBusy(false);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    ReActionWindow* m_window;
};

} // namespace

GuiInterface::GuiInterface(SystemProcess& process, Programs programs)
    : m_process(process)
    , m_programs(std::move(programs))
    , m_fontTable(std::make_unique<FontTable>())
    , m_guiClasses(std::make_unique<GuiClasses>())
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
        if (connectLocal())
            m_singlePlayer = mode == SINGLE_PLAYER;
        else
            m_process.setDone();
        break;
    case CONNECT_TO_NETWORK_GAME:
        m_socketClient = std::make_unique<client::GameMasterClientSocket>(*this, m_process);
        break;
    default:
        m_process.setDone();
        break;
    }
}

void GuiInterface::runMainLoop()
{
    while (!m_process.isDone()) {
        m_process.wait();
        if (m_connectionLost)
            tellLostConnection();
    }
    if (m_withoutScreen)
        throw no_gui();
}

// The notice comes from the main loop, after the transport's call that found the loss.
void GuiInterface::tellLostConnection()
{
    m_connectionLost = false;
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
    // A single-player server is no network server: loopback only, on any free port.
    const std::vector<std::string> environment{"ZEL_TCP_ADDRESS=127.0.0.1", "ZEL_TCP_PORT=0"};
    if (!m_process.execute(m_programs.server, {}, environment))
        return false;
    m_startedServer = true;
    BusyPointer busy(m_gameWindow.get());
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
    Messenger::instance().post(this, ClientDisconnectedMessage());
}

GameScreen* GuiInterface::loadPrefs()
{
    ScreenMode mode;
    const PrefsFile file;
    if (!file.exists()) {
        if (!mode.request())
            throw invalid_screen_mode();
        return openScreen(mode);
    }
    file.read(mode);
    if (!mode.isUsable() && !mode.request()) {
        showNotice(m_catalog.getString(TEXT_SCREEN_MODE_INVALID));
        throw invalid_screen_mode();
    }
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
        m_gameWindow = std::make_unique<GameWindow>(*this);
        m_gameWindow->setVisible(true);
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

void GuiInterface::closeDialogs()
{
    if (auto dialog = std::move(m_aboutDialog))
        dialog->setVisible(false);
    if (ReActionWindow* dialog = std::exchange(m_purchasingDialog, nullptr))
        dialog->setVisible(false);
    if (auto dialog = std::move(m_nationalSummaryDialog))
        dialog->setVisible(false);
    if (ReActionWindow* board = std::exchange(m_battleBoard, nullptr))
        board->setVisible(false);
    if (auto dialog = std::move(m_researchDialog))
        dialog->setVisible(false);
}

void GuiInterface::queueDeletion(std::shared_ptr<void> object)
{
    m_pendingDeletions.push_back(std::move(object));
    m_deletionSignal->raise();
}

void GuiInterface::deletePending() noexcept
{
    // A destructor may queue more; those go on the next pass.
    std::vector<std::shared_ptr<void>> due;
    due.swap(m_pendingDeletions);
}

void GuiInterface::windowOpened(WindowEvent&) {}

void GuiInterface::windowClosed(WindowEvent& event)
{
    const ReActionWindow* closed = event.getWindow();
    for (auto* held : {&m_aboutDialog, &m_nationalSummaryDialog, &m_researchDialog})
        if (*held && held->get() == closed)
            deleteLater(std::move(*held));
}

void GuiInterface::windowActivated(WindowEvent&) {}

void GuiInterface::windowDeactivated(WindowEvent&) {}

std::unique_ptr<client::GameMasterResponse>
GuiInterface::doRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    if (!request)
        return nullptr;
    if (m_portClient)
        return m_portClient->doRequest(std::move(request));
    if (m_socketClient)
        return m_socketClient->doRequest(std::move(request));
    return nullptr;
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
    try {
        BusyPointer window(m_gameWindow.get());
        BusyPointer board(m_battleBoard);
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

// Views of a game; the game window handles them once it exists.
void GuiInterface::handleRefresh(XmlReader&) {}
void GuiInterface::handleStopPurchasing(XmlReader&) {}
void GuiInterface::handleUpdateTurn(XmlReader&) {}
void GuiInterface::handleCloseView(XmlReader&) {}
void GuiInterface::handleStopCombatMovement(XmlReader&) {}
void GuiInterface::handleStartNonCombatMovement(XmlReader&) {}
void GuiInterface::handleStopNonCombatMovement(XmlReader&) {}
void GuiInterface::handleStartGame(XmlReader&) {}
void GuiInterface::handleStopGame(XmlReader&) {}
void GuiInterface::handleUpdateView(XmlReader&) {}
void GuiInterface::handleStopCombat(XmlReader&) {}
void GuiInterface::handleRemoveUnitMove(XmlReader&) {}
void GuiInterface::handleStopLandBattle(XmlReader&) {}
void GuiInterface::handleStopSeaBattle(XmlReader&) {}
void GuiInterface::handleStopRaidBattle(XmlReader&) {}
void GuiInterface::handleAddUnit(XmlReader&) {}
void GuiInterface::handleStartPurchasing(XmlReader&) {}
void GuiInterface::handleUpdatePurchased(XmlReader&) {}
void GuiInterface::handleStartLandBattle(XmlReader&) {}
void GuiInterface::handleUpdateLandBattleAttacker(XmlReader&) {}
void GuiInterface::handleUpdateLandBattleDefender(XmlReader&) {}
void GuiInterface::handleUpdateSeaBattleDefender(XmlReader&) {}
void GuiInterface::handleUpdateDeployedUnits(XmlReader&) {}
void GuiInterface::handleStartUnitDeployment(XmlReader&) {}
void GuiInterface::handleUpdateRaidBattle(XmlReader&) {}
void GuiInterface::handleUpdateDeployableUnits(XmlReader&) {}
void GuiInterface::handleUpdateUnit(XmlReader&) {}
void GuiInterface::handleRemoveUnit(XmlReader&) {}
void GuiInterface::handleStopUnitDeployment(XmlReader&) {}
void GuiInterface::handleUpdateNonCombatMove(XmlReader&) {}
void GuiInterface::handleAddNonCombatMove(XmlReader&) {}
void GuiInterface::handleAddCombatMove(XmlReader&) {}
void GuiInterface::handleStartSeaBattle(XmlReader&) {}
void GuiInterface::handleUpdateSeaBattleAttacker(XmlReader&) {}
void GuiInterface::handleUpdateCombatMove(XmlReader&) {}
void GuiInterface::handleStartCombatMovement(XmlReader&) {}
void GuiInterface::handleUpdateCombatMovement(XmlReader&) {}
void GuiInterface::handleOpenView(XmlReader&) {}
void GuiInterface::handleUpdateTerritory(XmlReader&) {}
void GuiInterface::handleUpdateLandBattle(XmlReader&) {}
void GuiInterface::handleUpdateSeaBattle(XmlReader&) {}
void GuiInterface::handleStartResearch(XmlReader&) {}
void GuiInterface::handleUpdateResearch(XmlReader&) {}
void GuiInterface::handleStopResearch(XmlReader&) {}
void GuiInterface::handleNotifySummary(XmlReader&) {}
void GuiInterface::handleUpdateNation(XmlReader&) {}
void GuiInterface::handleAddChatText(XmlReader&) {}
void GuiInterface::handleStartRaidBattle(XmlReader&) {}
void GuiInterface::handleStartCombat(XmlReader&) {}
void GuiInterface::handleUpdateCombat(XmlReader&) {}
