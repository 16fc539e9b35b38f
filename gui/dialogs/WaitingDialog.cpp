/*
 * Shows a notice with a stop button after a delay and keeps the game window busy from construction
 * to destruction. arm() starts the timer, timerExpired() opens the window unless a set-up dialog
 * is up, and the watch m_setUpClosed calls arm() again when the last such dialog closes. The stop
 * button only sends a CloseGameRequest; it does not close the dialog.
 */
#include "WaitingDialog.h"

#include "DialogLayout.h"
#include "client/requests/GameRequests.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>

namespace {

constexpr uint32_t TEXT_SERVER_ADDRESS = 279;
constexpr uint32_t TEXT_TITLE = 283;
constexpr uint32_t TEXT_WAITING = 284;
constexpr uint32_t TEXT_STOP_GAME = 285;
constexpr int TEXT_FONT = 6;
// The two parts add up: 1 s and 500000 microseconds make a delay of 1.5 s.
constexpr uint32_t DELAY_SECONDS = 1;
constexpr uint32_t DELAY_MICROSECONDS = 500000;

} // namespace

WaitingDialog::WaitingDialog(GuiServices& gui)
    : DialogWindow(gui)
    , m_gui(gui)
    , m_setUpClosed([this] { arm(); })
{
    auto root = makeCentredColumn(*gui.getGameScreen());
    setRootLayout(root);

    const Font& font = *gui.getFont(TEXT_FONT);
    addTextLine(*root, ReActionLabel::create(m_catalog.getString(TEXT_WAITING), font));
    // A single-player game, or one without a ready network, gets no address line.
    if (!gui.isSinglePlayer() && gui.getProcess().isNetworkReady()) {
        auto address = ReActionField::create(m_catalog.getString(TEXT_SERVER_ADDRESS), font);
        address->setText(gui.getServerAddress());
        addTextLine(*root, address);
    }
    auto stop = ReActionButton::create(m_catalog.getString(TEXT_STOP_GAME));
    stop->setActionListener(this);
    addLoneButton(*root, stop);

    setTitle(m_catalog.getString(TEXT_TITLE));

    arm();
    if (ReActionWindow* window = gui.getGameWindow())
        window->setBusy(true);
}

WaitingDialog::~WaitingDialog()
{
    // Asked for anew rather than remembered from the constructor, as there may be no game window
    // at this point.
    if (ReActionWindow* window = m_gui.getGameWindow())
        window->setBusy(false);
}

void WaitingDialog::arm()
{
    // The watch also fires when a set-up dialog closes while this window is already up; no delay
    // is needed then.
    if (isOpen())
        return;
    // A fresh timer: the one it replaces, still running or not, is cancelled with it.
    m_timer = m_gui.getProcess().createTimer(this, DELAY_SECONDS, DELAY_MICROSECONDS);
    m_timer->start();
}

void WaitingDialog::timerExpired(SystemTimer&)
{
    // Over a set-up dialog it would hide the choice; the watch starts the delay again.
    if (!SetUpDialogs::anyShown())
        open();
}

void WaitingDialog::actionPerformed(ActionEvent&)
{
    m_gui.requestAccepted(std::make_unique<client::CloseGameRequest>());
}
