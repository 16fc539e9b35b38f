#include "GuiInterface.h"

#include "BusyPointer.h"
#include "ClientConnectionMessages.h"
#include "ModeDialog.h"
#include "PrefsFile.h"
#include "LocalMenuStrip.h"
#include "RemoteDialog.h"
#include "RemoteMenuStrip.h"
#include "invalid_screen_mode.h"
#include "no_gui.h"

#include "client/connection/GameMasterClientPort.h"
#include "client/connection/GameMasterClientSocket.h"
#include "client/connection/port_connect_failed.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "foundation/texts/Messenger.h"
#include "gui/battle/BattleBoardPart.h"
#include "gui/dialogs/PurchasingPart.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/dialogs/RobotPlayer.h"
#include "gui/dialogs/SummaryPart.h"
#include "gui/map/FontTable.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GameWindowPart.h"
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

#include <exception>
#include <utility>

namespace {

// Catalog texts of the core.
constexpr uint32_t TEXT_NULL = 0;
constexpr uint32_t TEXT_CANT_OPEN_FILE = 30;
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

void GuiInterface::closeDialogs()
{
    if (auto dialog = std::move(m_aboutDialog))
        dialog->setVisible(false);
    endPart(m_purchasingDialog);
    endPart(m_nationalSummaryDialog);
    endPart(m_battleBoard);
    endPart(m_researchDialog);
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
