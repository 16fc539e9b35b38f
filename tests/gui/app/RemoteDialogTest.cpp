/*
 * Runs RemoteDialog by itself on a test screen, with a real loopback port as the server and a Core
 * that records notices and scripts the answers. Each test queues its user steps before
 * dialog->run() and checks what those steps recorded once run() has returned. Connect opens the
 * fixture's socket to the port named by ZEL_TCP_PORT, then asks Core for the exchange. Core and
 * the dialog share that one socket, so a test can tell whether it was open during an exchange and
 * after the dialog ended.
 */
#include "gui/app/RemoteDialog.h"

#include "DialogScreen.h"
#include "gui/app/ConnectExchange.h"
#include "gui/map/Notifier.h"
#include "tests/support/GoldenImage.h"

#include "client/requests/ConnectResponse.h"
#include "client/requests/GameRequests.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/Socket.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const TITLE = "Remote Connection";
// One text covers each failure tested here: nobody listening, a bad address, a refused exchange
// and an unanswered one.
const std::string CANT_CONNECT = "Can't connect to game server";

// A response as the server sends it: refused or accepted with its numbers and address.
std::unique_ptr<client::ConnectResponse> response(bool accepted)
{
    const std::string document = std::string("<R><ReasonId>1</ReasonId><boolean>") + (accepted ? "1" : "0")
        + "</boolean><uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>N/A</string></R>";
    ByteBuffer buffer(static_cast<uint32_t>(document.size()));
    buffer.put(document);
    // Ends the writing, so that the parser reads from the start what put() has stored.
    buffer.flip();
    const auto root = XmlParser::parse(buffer);
    XmlReader reader(*root);
    reader.enter("R");
    auto read = std::make_unique<client::ConnectResponse>();
    read->read(reader);
    return read;
}

// The core's side: the notices shown and the exchanges made, answered in turn (none left: no answer).
struct Core : Notifier, ConnectExchange {
    // Only records the text, so no second window opens and no step is needed to press its Ok.
    void showNotice(const std::string& text) override { notices.push_back(text); }
    std::unique_ptr<client::ConnectResponse> doConnectRequest(std::unique_ptr<client::GameMasterRequest> request) override
    {
        // The comparison adds 1 for a ConnectRequest and 0 for any other request or null, whereas
        // openAtExchange grows with each call.
        connectRequests += dynamic_cast<client::ConnectRequest*>(request.get()) != nullptr;
        openAtExchange.push_back(socket->isOpen());
        // With answers = {false}, the first exchange is refused and the second returns null, as if
        // the server had stayed silent.
        if (answers.empty())
            return nullptr;
        // Copied into a plain bool before the erase, which shifts the remaining answers to the
        // front.
        const bool accepted = answers.front();
        answers.erase(answers.begin());
        return response(accepted);
    }

    // Not owned. It must be set before the first exchange, because doConnectRequest reads it
    // without a null check.
    Socket* socket = nullptr;
    std::vector<bool> answers;
    std::vector<std::string> notices;
    int connectRequests = 0;
    std::vector<bool> openAtExchange;
};

// A TCP port of the loopback address, with or without a server listening there, as the game's port.
class Listener {
public:
    explicit Listener(bool listening)
        : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        // The port stays 0 from the initialization, so bind takes any free port and getsockname
        // then tells which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::setenv("ZEL_TCP_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
        // Listening is enough: the kernel completes a client's connect from the backlog although
        // accept is never called. Without a listener the descriptor is closed, but its port number
        // stays in ZEL_TCP_PORT, so a connect there is refused.
        if (listening)
            ::listen(m_fd, 4);
        else
            closeFd();
    }
    ~Listener()
    {
        closeFd();
        ::unsetenv("ZEL_TCP_PORT");
    }
    // A copy would close the same descriptor a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    void closeFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Marks the descriptor as closed: after Listener(false) the destructor calls this again
        // and must not close a number that may since belong to something else.
        m_fd = -1;
    }

    int m_fd;
};

class RemoteDialogTest : public test::DialogScreen {
protected:
    // Runs after both members are constructed, so Core gets the very socket that make() hands to
    // the dialog.
    RemoteDialogTest() { core.socket = &socket; }

    std::unique_ptr<RemoteDialog> make()
    {
        // Core is passed twice, once as the Notifier and once as the ConnectExchange.
        return std::make_unique<RemoteDialog>(*screen, *fonts.getFont(6), nullptr, core, core, socket);
    }
    // The address typed over the field's text, then Connect pressed.
    void connectTo(const std::string& address)
    {
        // The address is captured by value because the step runs inside dialog->run(), after
        // connectTo has returned.
        during([this, address] {
            cutAll();
            type(address);
            EXPECT_NE(dump().find("text=\"" + address + "\""), std::string::npos) << dump();
        });
        during([this] { click(TITLE, "Connect"); });
    }

    Core core;
    Socket socket{process, nullptr};
};

TEST_F(RemoteDialogTest, TheFieldShowsTheAnyAddressWithTheTextCursorInIt)
{
    const auto dialog = make();
    std::string shown;
    during([&] { shown = dump(); });
    during([&] { click(TITLE, "Cancel"); });
    EXPECT_EQ(dialog->run(), RemoteDialog::CANCELLED);
    ASSERT_NE(shown.find("window \"Remote Connection\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("active text=\"0.0.0.0\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("text=\"Connect\""), std::string::npos) << shown;
    EXPECT_TRUE(core.notices.empty());
    EXPECT_EQ(core.connectRequests, 0);
}

// The notice here comes from the failed connect itself, so Core is never asked for an exchange.
TEST_F(RemoteDialogTest, NobodyListeningGivesTheNoticeAndTheDialogStaysWithTheSocketClosed)
{
    Listener nobody(false);
    const auto dialog = make();
    connectTo("127.0.0.1");
    bool stillUp = false;
    // Starts as true, and stillUp as false, so a step that never ran would fail the test.
    bool openAfter = true;
    during([&] {
        stillUp = dump().find("window \"Remote Connection\"") != std::string::npos;
        openAfter = socket.isOpen();
        click(TITLE, "Cancel");
    });
    EXPECT_EQ(dialog->run(), RemoteDialog::CANCELLED);
    EXPECT_EQ(core.notices, std::vector<std::string>{CANT_CONNECT});
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(openAfter);
    EXPECT_EQ(core.connectRequests, 0) << "no exchange without a connection";
}

TEST_F(RemoteDialogTest, AnAddressThatIsNoDottedNumberGivesTheNotice)
{
    Listener server(true);
    const auto dialog = make();
    connectTo("1.2");
    during([&] { click(TITLE, "Cancel"); });
    EXPECT_EQ(dialog->run(), RemoteDialog::CANCELLED);
    EXPECT_EQ(core.notices, std::vector<std::string>{CANT_CONNECT});
    EXPECT_FALSE(socket.isOpen());
}

// One answer serves two Connects: the first is refused, the second finds the list empty and gets
// null.
TEST_F(RemoteDialogTest, ARefusedExchangeKeepsTheSocketForTheNextConnectAndCancelClosesIt)
{
    Listener server(true);
    core.answers = {false};
    const auto dialog = make();
    connectTo("127.0.0.1");
    bool openBetween = false;
    during([&] {
        openBetween = socket.isOpen();
        click(TITLE, "Connect");
    });
    during([&] { click(TITLE, "Cancel"); });
    EXPECT_EQ(dialog->run(), RemoteDialog::CANCELLED);
    EXPECT_EQ(core.notices, (std::vector<std::string>{CANT_CONNECT, CANT_CONNECT})) << "refused, then unanswered";
    EXPECT_EQ(core.connectRequests, 2) << "the second Connect repeats the exchange";
    EXPECT_EQ(core.openAtExchange, (std::vector<bool>{true, true})) << "on the same open socket";
    EXPECT_TRUE(openBetween);
    EXPECT_FALSE(socket.isOpen());
}

// No Cancel is queued, so run() must return by itself once the exchange is accepted. The dialog
// closes, yet the socket stays open for its caller.
TEST_F(RemoteDialogTest, AnAcceptedExchangeEndsConnectedWithTheSocketOpen)
{
    Listener server(true);
    core.answers = {true};
    const auto dialog = make();
    connectTo("127.0.0.1");
    EXPECT_EQ(dialog->run(), RemoteDialog::CONNECTED);
    EXPECT_TRUE(core.notices.empty());
    EXPECT_EQ(core.connectRequests, 1);
    EXPECT_TRUE(socket.isOpen());
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(RemoteDialogTest, TheDialogLooksAsItsGolden)
{
    const auto dialog = make();
    during([&] { test::expectMatchesGolden(*capture(), "remote-dialog"); });
    // Taking the picture does not end the dialog; without this step run() would go on waiting.
    during([&] { click(TITLE, "Cancel"); });
    dialog->run();
}

// Last: the process stays done for the rest of this test program.
TEST_F(RemoteDialogTest, TheProcessEndingAfterARefusedExchangeIsNoConnection)
{
    Listener server(true);
    core.answers = {false};
    const auto dialog = make();
    connectTo("127.0.0.1");
    bool openBefore = false;
    during([&] {
        openBefore = socket.isOpen();
        // No Cancel follows, so the ended process alone must make run() return.
        process.setDone();
    });
    EXPECT_EQ(dialog->run(), RemoteDialog::CANCELLED);
    EXPECT_TRUE(openBefore) << "the exchange was refused on an open socket";
    EXPECT_FALSE(socket.isOpen()) << "closed, so nobody takes it for a connection";
}

} // namespace
