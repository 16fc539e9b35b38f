#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>

class ConnectExchange;
class Cursor;
class Font;
class Notifier;
class ReActionString;
class Socket;
class VideoScreen;

// Asks for the address of a server on another machine, opens the TCP connection to it and makes
// the connect exchange. It ends connected, or with the socket closed.
class RemoteDialog : public DialogWindow, public ActionListener {
public:
    enum Result : int { CONNECTED = 1, CANCELLED = 2 };

    // Builds the closed window on the screen: the address field, in the font and starting as
    // "0.0.0.0", and the buttons Connect and Cancel; the pointer (null: the system's) is its
    // default. The socket is the client's connection, closed or left open by a refused exchange.
    RemoteDialog(VideoScreen& screen, const Font& font, const Cursor* pointer, Notifier& notifier,
        ConnectExchange& exchange, Socket& socket);
    ~RemoteDialog() override;

    // Shows the dialog with the text cursor in the field until it is connected or cancelled.
    // CONNECTED only when the server accepted the exchange, the socket then open; otherwise
    // (also when the process ends first) CANCELLED with the socket closed.
    int run();

    void actionPerformed(ActionEvent& event) override;

private:
    void connect();
    // The connect exchange on the open socket; true when the server accepted it.
    bool sendConnect();

    Notifier& m_notifier;
    ConnectExchange& m_exchange;
    Socket& m_socket;
    std::shared_ptr<ReActionString> m_address;
    bool m_connected = false;
    bool m_done = false;
};
