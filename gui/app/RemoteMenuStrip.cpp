/*
 * Fills the menu strip from one table of rows and keeps its items in step with two things, the
 * connection and the game view. The connection messages arrive through the Messenger, under the
 * interface as key, and end in setConnected; the view calls openView and closeView switch the game
 * items directly. A chosen item comes back as its number, which makeCommand turns into a fresh
 * command object. No state is stored besides the enabled items and the two subscriptions, so each
 * change has to set every item it affects.
 */
#include "RemoteMenuStrip.h"

#include "AboutCommand.h"
#include "ChangeScreenModeCommand.h"
#include "ClientConnectionMessages.h"
#include "ConnectRemoteCommand.h"
#include "DisconnectRemoteCommand.h"
#include "JoinRemoteGameCommand.h"
#include "LeaveGameCommand.h"
#include "NationalSummaryCommand.h"
#include "QuitRemoteCommand.h"
#include "SaveSettingsCommand.h"
#include "ShowPurchasedCommand.h"
#include "SurrenderCommand.h"

#include "gui/app/EndActionCommand.h"

namespace {

// The number ties a row of the table to its case in makeCommand and to the setEnabled lists, so a
// new item needs an entry in each. Gaps do no harm: 11 is not used.
enum Number : int32_t {
    CONNECT = 1,
    DISCONNECT = 2,
    QUIT = 3,
    JOIN = 4,
    LEAVE = 5,
    ABOUT = 6,
    END_ACTION = 7,
    SURRENDER = 8,
    NATIONAL_SUMMARY = 9,
    PURCHASED_UNITS = 10,
    SAVE_SETTINGS = 12,
    SCREEN_MODE = 13,
};

using Row = CommandMenuStrip::Row;

// The rows marked false are the same seven that setConnected(false) disables, so the table
// describes the state before any connection. Change both together.
const Row ROWS[] = {
    {Row::TITLE, 17},
    {Row::ITEM, 18, 0, CONNECT},
    {Row::ITEM, 19, 0, DISCONNECT, false},
    {Row::SEPARATOR},
    {Row::ITEM, 6, 23, ABOUT},
    {Row::SEPARATOR},
    {Row::ITEM, 7, 24, QUIT},
    {Row::TITLE, 4},
    {Row::ITEM, 20, 0, JOIN, false},
    {Row::ITEM, 21, 0, LEAVE, false},
    {Row::TITLE, 8},
    {Row::ITEM, 9, 25, END_ACTION, false},
    {Row::ITEM, 10, 0, SURRENDER, false},
    {Row::TITLE, 11},
    {Row::ITEM, 12, 0, NATIONAL_SUMMARY, false},
    {Row::ITEM, 313, 0, PURCHASED_UNITS, false},
    {Row::TITLE, 80},
    {Row::ITEM, 96, 0, SCREEN_MODE},
    {Row::SEPARATOR},
    {Row::ITEM, 81, 0, SAVE_SETTINGS},
};

} // namespace

RemoteMenuStrip::RemoteMenuStrip(GuiInterface& gui)
    : CommandMenuStrip(gui, ROWS)
    , m_connected(this, &RemoteMenuStrip::clientConnected)
    , m_disconnected(this, &RemoteMenuStrip::clientDisconnected)
{
    // The interface's address is the key, so only messages published under this interface reach
    // the strip.
    Messenger::instance().subscribe(&gui, m_connected);
    Messenger::instance().subscribe(&gui, m_disconnected);
}

RemoteMenuStrip::~RemoteMenuStrip()
{
    // The key and the subscriptions must be the ones given in the constructor; otherwise the
    // Messenger could still call a destroyed strip.
    Messenger::instance().unsubscribe(&getGui(), m_connected);
    Messenger::instance().unsubscribe(&getGui(), m_disconnected);
}

void RemoteMenuStrip::setConnected(bool connected)
{
    setEnabled({CONNECT}, !connected);
    setEnabled({DISCONNECT, JOIN}, connected);
    // These stay off in both directions, since being connected is not yet being in a game;
    // openView turns them on.
    setEnabled({LEAVE, END_ACTION, SURRENDER, NATIONAL_SUMMARY, PURCHASED_UNITS}, false);
    // openView turns the mode item off, so a connection lost with the view still open has to bring
    // it back here.
    setEnabled({SCREEN_MODE}, true);
}

void RemoteMenuStrip::clientConnected(const ClientConnectedMessage&, PublisherKey)
{
    setConnected(true);
}

void RemoteMenuStrip::clientDisconnected(const ClientDisconnectedMessage&, PublisherKey)
{
    setConnected(false);
}

void RemoteMenuStrip::openView(const client::OpenViewRequest&)
{
    // Connect and Disconnect are left alone: they follow the connection, not the view. The screen
    // mode can't be changed while a view is open.
    setEnabled({JOIN, SCREEN_MODE}, false);
    setEnabled({LEAVE, END_ACTION, SURRENDER, NATIONAL_SUMMARY, PURCHASED_UNITS}, true);
}

void RemoteMenuStrip::closeView(const client::CloseViewRequest&)
{
    setEnabled({JOIN, SCREEN_MODE}, true);
    setEnabled({LEAVE, END_ACTION, SURRENDER, NATIONAL_SUMMARY, PURCHASED_UNITS}, false);
}

std::unique_ptr<GuiCommand> RemoteMenuStrip::makeCommand(int32_t number) const
{
    switch (number) {
    case CONNECT:
        return std::make_unique<ConnectRemoteCommand>();
    case DISCONNECT:
        return std::make_unique<DisconnectRemoteCommand>();
    case QUIT:
        return std::make_unique<QuitRemoteCommand>();
    case JOIN:
        return std::make_unique<JoinRemoteGameCommand>();
    case LEAVE:
        return std::make_unique<LeaveGameCommand>();
    case ABOUT:
        return std::make_unique<AboutCommand>();
    case END_ACTION:
        return std::make_unique<EndActionCommand>();
    case SURRENDER:
        return std::make_unique<SurrenderCommand>();
    case NATIONAL_SUMMARY:
        return std::make_unique<NationalSummaryCommand>();
    case PURCHASED_UNITS:
        return std::make_unique<ShowPurchasedCommand>();
    case SAVE_SETTINGS:
        return std::make_unique<SaveSettingsCommand>();
    case SCREEN_MODE:
        return std::make_unique<ChangeScreenModeCommand>();
    // A number without a command, such as 11, gives null, which the caller has to expect.
    default:
        return nullptr;
    }
}
