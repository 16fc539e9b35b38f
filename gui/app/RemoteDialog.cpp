/*
 * Asks for a server's address and tries to connect to it, staying up after a failure for another
 * try. Connecting takes two steps: the socket is opened to the typed address, then a connect
 * request sent through the exchange must be accepted. Only when both succeed is m_connected set,
 * and run takes its result from that; m_done merely ends the wait. The socket is the caller's,
 * held by reference, and run closes it on every result but CONNECTED.
 */
#include "RemoteDialog.h"

#include "ConnectExchange.h"
#include "gui/map/Notifier.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/GameRequests.h"
#include "foundation/net/Socket.h"
#include "foundation/net/socket_error.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionString.h"
#include "gui/toolkit/VideoScreen.h"

#include <cstdint>

namespace {

constexpr uint32_t TEXT_CANT_CONNECT = 122;
constexpr uint32_t TEXT_CONNECT = 277;
constexpr uint32_t TEXT_TITLE = 278;
constexpr uint32_t TEXT_CANCEL = 282;
constexpr uint32_t TEXT_ADDRESS = 287;

constexpr const char* INITIAL_ADDRESS = "0.0.0.0";
// Room for the longest address with its port, "255.255.255.255:65535".
constexpr int32_t ADDRESS_VISIBLE = 21;
// The client's protocol numbers.
constexpr uint32_t PROTOCOL_MAJOR = 3;
constexpr uint32_t PROTOCOL_MINOR = 4;

} // namespace

// Keeps references to the notifier, the exchange and the socket, which must outlive the dialog.
RemoteDialog::RemoteDialog(VideoScreen& screen, const Font& font, const Cursor* pointer, Notifier& notifier,
    ConnectExchange& exchange, Socket& socket)
    : DialogWindow(screen, pointer)
    , m_notifier(notifier)
    , m_exchange(exchange)
    , m_socket(socket)
{
    auto root = makeCentredColumn(screen);
    setRootLayout(root);

    auto addressGroup = ReActionLayout::create();
    addressGroup->setOrientation(ReActionLayout::VERTICAL);
    addressGroup->setSpaceInner(true);
    root->add(addressGroup);
    // The address and the buttons are rows at their own size in the middle of the window.
    root->setChildWeightedWidth(addressGroup, 0);
    root->setChildWeightedHeight(addressGroup, 0);
    auto addressRow = ReActionLayout::create();
    addressRow->setVerticalAlignment(ReActionLayout::CENTRE);
    addressGroup->add(addressRow);
    addressGroup->setChildWeightedHeight(addressRow, 0);
    auto label = ReActionLabel::create(m_catalog.getString(TEXT_ADDRESS), font);
    addressRow->add(label);
    addressRow->setChildWeightedWidth(label, 0);
    addressRow->setChildWeightedHeight(label, 0);
    m_address = ReActionString::create(INITIAL_ADDRESS, font);
    m_address->setHookType(ReActionString::IP_ADDRESS);
    m_address->setMinVisible(ADDRESS_VISIBLE);
    addressRow->add(m_address);

    auto buttons = ReActionLayout::create();
    buttons->setSpaceInner(true);
    buttons->setEvenSize(true);
    root->add(buttons);
    root->setChildWeightedWidth(buttons, 0);
    root->setChildWeightedHeight(buttons, 0);
    // CONNECTED and CANCELLED serve twice: as the buttons' commands here and as the results of
    // run.
    for (const auto& [text, command] : {std::pair{TEXT_CONNECT, CONNECTED}, std::pair{TEXT_CANCEL, CANCELLED}}) {
        auto button = ReActionButton::create(m_catalog.getString(text));
        button->setActionListener(this);
        button->setCommand(command);
        addRowButton(*buttons, button);
    }

    setTitle(m_catalog.getString(TEXT_TITLE));
}

RemoteDialog::~RemoteDialog() = default;

int RemoteDialog::run()
{
    setVisible(true);
    // Done once the window is shown, so the user can type the address without clicking the field
    // first.
    m_address->activate();
    serveUntil(m_done);
    setVisible(false);
    // Tested instead of m_done, which Cancel sets as well.
    if (m_connected)
        return CONNECTED;
    // Not connected, however it ended: a socket left open by a refused exchange is no connection.
    m_socket.close();
    return CANCELLED;
}

// Connect leaves m_done alone when it fails, which keeps the dialog waiting; Cancel always sets
// it.
void RemoteDialog::actionPerformed(ActionEvent& event)
{
    switch (dynamic_cast<ReActionButton&>(*event.getSource()).getCommand()) {
    case CONNECTED:
        connect();
        break;
    case CANCELLED:
        m_socket.close();
        m_done = true;
        break;
    default:
        break;
    }
}

// Each failure shows the same notice and returns with both flags still false.
void RemoteDialog::connect()
{
    // A refused request can leave the socket open. The next press then skips this block and only
    // sends the request again; the address field is read just when a new connection is opened.
    if (!m_socket.isOpen()) {
        bool opened = false;
        try {
            // Failure may come back as false or as a socket_error. As opened starts out false,
            // both lead to the one notice below.
            opened = m_socket.connect(m_address->getText());
        } catch (const socket_error&) {
        }
        if (!opened) {
            m_notifier.showNotice(m_catalog.getString(TEXT_CANT_CONNECT));
            return;
        }
    }
    if (!sendConnect()) {
        m_notifier.showNotice(m_catalog.getString(TEXT_CANT_CONNECT));
        return;
    }
    m_connected = true;
    m_done = true;
}

// Offers the client's protocol numbers, 3 and 4, to the server. No response and a refusal count
// alike as false.
bool RemoteDialog::sendConnect()
{
    const auto response
        = m_exchange.doConnectRequest(std::make_unique<client::ConnectRequest>(PROTOCOL_MAJOR, PROTOCOL_MINOR));
    return response && response->isAccepted();
}
