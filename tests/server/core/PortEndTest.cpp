#include "ServerEndsSupport.h"

#include "platform/PortChannel.h"
#include "server/core/ClientPort.h"
#include "server/core/PortListener.h"
#include "server/core/ServerPort.h"
#include "server/core/duplicate_port.h"
#include "server/core/port_error.h"
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <optional>

using namespace test;
using platform::PortChannel;
using platform::PortPacket;

namespace {

const std::string PORT_NAME = "Zel-Server";

// A local client written out plainly, for a child process: every message of its own waits for
// its reply, and the server's documents that arrive meanwhile are answered as taken.
class RawClient {
public:
    RawClient()
        : m_channel(PortChannel::connect(PORT_NAME))
    {
    }

    bool isOpen() const { return m_channel && m_channel->isOpen(); }

    // The reply's result; -1 when the server has gone.
    int64_t exchange(uint32_t command, uint32_t pointer, uint32_t value, const std::string& document = "",
                     bool hasFields = true)
    {
        if (!post(command, pointer, value, document, hasFields))
            return -1;
        return awaitReply();
    }
    bool post(uint32_t command, uint32_t pointer, uint32_t value, const std::string& document = "",
              bool hasFields = true)
    {
        return isOpen()
            && m_channel->send(PortPacket{platform::PORT_MESSAGE, command, 0, pointer, value, hasFields}, document.data(),
                               static_cast<uint32_t>(document.size()));
    }
    int64_t awaitReply()
    {
        for (PortPacket arrived; m_channel->receive(arrived, true) == PortChannel::Received::PACKET;) {
            if (arrived.kind == platform::PORT_REPLY)
                return arrived.result;
            answer(arrived);
        }
        return -1;
    }
    bool connect() { return exchange(platform::PORT_CONNECT, 1, 0) == 1; }
    int64_t data(const std::string& document)
    {
        return exchange(platform::PORT_DATA_FOR_SERVER, 1, static_cast<uint32_t>(document.size()), document);
    }
    bool disconnect() { return exchange(platform::PORT_DISCONNECT, 0, 0, "", false) == 1; }
    size_t documentCount() const { return m_documents.size(); }
    // Waits for the server's next message and leaves it unanswered; none when the server has gone.
    std::optional<PortPacket> nextMessage()
    {
        for (PortPacket arrived; m_channel->receive(arrived, true) == PortChannel::Received::PACKET;)
            if (arrived.kind == platform::PORT_MESSAGE)
                return arrived;
        return std::nullopt;
    }
    // Waits for the server's next document and takes it.
    std::string nextDocument()
    {
        for (PortPacket arrived; m_channel->receive(arrived, true) == PortChannel::Received::PACKET;)
            if (arrived.kind == platform::PORT_MESSAGE) {
                answer(arrived);
                return m_documents.back();
            }
        return "";
    }

    bool send(const PortPacket& packet) { return m_channel->send(packet); }
    void answer(PortPacket arrived)
    {
        m_documents.emplace_back(reinterpret_cast<const char*>(m_channel->getDocument()), m_channel->getDocumentSize());
        arrived.kind = platform::PORT_REPLY;
        arrived.result = 1;
        m_channel->send(arrived);
    }

private:
    std::unique_ptr<PortChannel> m_channel;
    std::vector<std::string> m_documents;
};

// Stands for the players of the port: records what it hears ("connected 0", "document 0:<text>",
// "disconnected 0") and sends every document back to its client.
class RecordingPortListener : public PortListener {
public:
    void portConnected(std::shared_ptr<ClientPort> port) override
    {
        ports.push_back(std::move(port));
        events.push_back("connected " + std::to_string(ports.size() - 1));
    }
    void portMessage(ClientPort& port, std::unique_ptr<ByteBuffer> document) override
    {
        const size_t index = indexOf(port);
        events.push_back("document " + std::to_string(index) + ":"
                         + std::string(reinterpret_cast<char*>(document->getData()), document->getLimit()));
        shapes.push_back({document->getCapacity(), document->getLimit(), document->getPosition()});
        if (releaseOnDocument) {
            ports[index].reset();
            return;
        }
        try {
            for (size_t view = 0; view < viewsFirst; ++view)
                port.post(document.get());
            if (answerViews)
                port.send(document.get());
        } catch (const port_error& error) {
            events.push_back("send failed " + std::to_string(error.getError()));
        }
        if (releaseAfterSend)
            ports[index].reset();
    }
    void portDisconnected(ClientPort& port) override
    {
        events.push_back("disconnected " + std::to_string(indexOf(port)));
    }

    size_t indexOf(const ClientPort& port) const
    {
        for (size_t i = 0; i < ports.size(); ++i)
            if (ports[i] && *ports[i] == port)
                return i;
        return ports.size();
    }

    struct Shape {
        uint32_t capacity, limit, position;
        bool operator==(const Shape&) const = default;
    };
    std::vector<std::shared_ptr<ClientPort>> ports;
    std::vector<std::string> events;
    std::vector<Shape> shapes;
    bool releaseOnDocument = false;
    // Views of the document posted before it goes back (when answerViews) with its reply awaited.
    size_t viewsFirst = 0;
    bool answerViews = true;
    // Lets the port go once the document went back, as the server does after its last view.
    bool releaseAfterSend = false;
};

class PortEndTest : public ServerEndsTest {
protected:
    PortEndTest() { m_process.openPublicPort(PORT_NAME, &m_ports); }

    // Serves the port until the child ends; its exit code.
    int serveUntilEnd(ChildProcess& child)
    {
        int code;
        while ((code = child.poll()) < 0)
            m_process.wait();
        return code;
    }

    RecordingPortListener m_ports;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(PortEndTest, AClientConnectsSendsADocumentGetsItBackAndDisconnects)
{
    ChildProcess child([] {
        RawClient client;
        if (!client.connect())
            return 1;
        if (client.data("<Zel/>") != 1)
            return 2;
        if (client.nextDocument() != "<Zel/>")
            return 3;
        return client.disconnect() ? 0 : 4;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "document 0:<Zel/>", "disconnected 0"}));
    EXPECT_EQ(m_ports.shapes, (std::vector<RecordingPortListener::Shape>{{6, 6, 0}}));
    EXPECT_THROW(m_ports.ports[0]->send(nullptr), port_error);
}

namespace {

// A message the port refuses: replied with result 0, nothing told. connected: sent after a connect.
struct Refused {
    const char* name;
    bool connected;
    uint32_t command, pointer, value;
    std::string document;
    bool hasFields;
};

const Refused REFUSED[] = {
    {"ConnectWithValueNotZero", false, platform::PORT_CONNECT, 1, 7, "", true},
    {"ConnectWithoutItsPort", false, platform::PORT_CONNECT, 0, 0, "", true},
    {"ConnectShorterThanItsLayout", false, platform::PORT_CONNECT, 0, 0, "", false},
    {"DataBeforeAConnect", false, platform::PORT_DATA_FOR_SERVER, 1, 6, "<Zel/>", true},
    {"DisconnectBeforeAConnect", false, platform::PORT_DISCONNECT, 0, 0, "", false},
    {"UnknownCommand", true, 9, 1, 0, "", true},
    {"DataWithACountOfZero", true, platform::PORT_DATA_FOR_SERVER, 1, 0, "", true},
    {"DataWithoutItsDocument", true, platform::PORT_DATA_FOR_SERVER, 0, 6, "<Zel/>", true},
    {"DataShorterThanItsLayout", true, platform::PORT_DATA_FOR_SERVER, 0, 0, "", false},
    {"DataWhoseCountIsNotItsLength", true, platform::PORT_DATA_FOR_SERVER, 1, 10, "<Zel/>", true},
    {"DataForTheClient", true, platform::PORT_DATA_FOR_CLIENT, 1, 6, "<Zel/>", true},
    {"DocumentOverTheLimit", true, platform::PORT_DATA_FOR_SERVER, 1, ClientPort::DOCUMENT_LIMIT + 1,
     std::string(ClientPort::DOCUMENT_LIMIT + 1, 'x'), true},
};

void PrintTo(const Refused& refused, std::ostream* out)
{
    *out << refused.name;
}

class PortRefusalTest : public PortEndTest, public ::testing::WithParamInterface<Refused> {};

} // namespace

TEST_P(PortRefusalTest, IsRepliedUntouchedAndTheConnectionGoesOn)
{
    const Refused& message = GetParam();
    ChildProcess child([&] {
        RawClient client;
        if (message.connected && !client.connect())
            return 1;
        if (client.exchange(message.command, message.pointer, message.value, message.document, message.hasFields) != 0)
            return 2;
        if (!message.connected && !client.connect())
            return 3;
        return client.data("<ok/>") == 1 && client.nextDocument() == "<ok/>" ? 0 : 4;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    ASSERT_GE(m_ports.events.size(), 2u);
    EXPECT_EQ(m_ports.events[0], "connected 0");
    EXPECT_EQ(m_ports.events[1], "document 0:<ok/>");
}

INSTANTIATE_TEST_SUITE_P(Messages, PortRefusalTest, ::testing::ValuesIn(REFUSED),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortEndTest, ADocumentOfExactlyTheLimitIsTaken)
{
    const std::string document(ClientPort::DOCUMENT_LIMIT, 'x');
    ChildProcess child([&] {
        RawClient client;
        return client.connect() && client.data(document) == 1 ? 0 : 1;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    ASSERT_EQ(m_ports.shapes.size(), 1u);
    EXPECT_EQ(m_ports.shapes[0].limit, ClientPort::DOCUMENT_LIMIT);
}

TEST_F(PortEndTest, QueuedDocumentsAreHandledInArrivalOrder)
{
    ChildProcess child([] {
        RawClient client;
        if (!client.connect())
            return 1;
        for (const char* document : {"<a/>", "<b/>", "<c/>"})
            if (!client.post(platform::PORT_DATA_FOR_SERVER, 1, 4, document))
                return 2;
        for (int reply = 0; reply < 3; ++reply)
            if (client.awaitReply() != 1)
                return 3;
        while (client.documentCount() < 3)
            client.nextDocument();
        return 0;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    runUntil([&] { return m_ports.events.size() >= 5; }); // the client's end is told last
    EXPECT_EQ(m_ports.events,
              (Events{"connected 0", "document 0:<a/>", "document 0:<b/>", "document 0:<c/>", "disconnected 0"}));
}

TEST_F(PortEndTest, DataAfterTheDisconnectIsRefusedAndSendingThenFails)
{
    ChildProcess child([] {
        RawClient client;
        if (!client.connect() || !client.disconnect())
            return 1;
        return client.data("<Zel/>") == 0 ? 0 : 2;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "disconnected 0"}));
    ByteBuffer document(6);
    EXPECT_THROW(m_ports.ports[0]->send(&document), port_error);
}

TEST_F(PortEndTest, AKilledClientCountsAsItsDisconnect)
{
    ChildProcess child([] {
        RawClient client;
        if (!client.connect())
            return 1;
        ::pause();
        return 0;
    });
    runUntil([&] { return !m_ports.events.empty(); });
    ::kill(child.pid(), SIGKILL);
    EXPECT_EQ(serveUntilEnd(child), 128 + SIGKILL);
    runUntil([&] { return m_ports.events.size() == 2; });
    EXPECT_EQ(m_ports.events[1], "disconnected 0");
    EXPECT_FALSE(m_ports.ports[0]->isConnected());
}

// Views go on without their replies; past the most that may be outstanding they are held back
// for the client, which reads them all in order, and the answer sent last comes after them.
TEST_F(PortEndTest, ViewsPastTheOutstandingLimitAreHeldBackAndArriveInOrderBeforeTheAnswer)
{
    constexpr size_t VIEWS = ClientPort::OUTSTANDING_LIMIT + 44;
    m_ports.viewsFirst = VIEWS;
    ChildProcess child([] {
        RawClient client;
        if (!client.connect() || client.data("<Zel/>") != 1)
            return 1;
        while (client.documentCount() < VIEWS + 1)
            if (client.nextDocument() != "<Zel/>")
                return 2;
        return client.disconnect() ? 0 : 3;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    runUntil([&] { return m_ports.events.size() >= 3; });
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "document 0:<Zel/>", "disconnected 0"}));
}

TEST_F(PortEndTest, AClientThatRefusesAViewIsLost)
{
    m_ports.viewsFirst = 1;
    m_ports.answerViews = false;
    ChildProcess child([] {
        RawClient client;
        if (!client.connect() || client.data("<Zel/>") != 1)
            return 1;
        auto view = client.nextMessage();
        if (!view)
            return 2;
        view->kind = platform::PORT_REPLY;
        view->result = 0;
        return client.send(*view) && !client.nextMessage() ? 0 : 3;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    runUntil([&] { return m_ports.events.size() >= 3; });
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "document 0:<Zel/>", "disconnected 0"}));
    EXPECT_FALSE(m_ports.ports[0]->isConnected());
}

namespace {

// A client that leaves some of the server's documents unanswered: the server posts viewsFirst
// views and then (when answerViews) its answer, and the client answers only the first answered
// of them.
struct Silence {
    const char* name;
    size_t viewsFirst;
    bool answerViews;
    int answered;
};

const Silence SILENCES[] = {
    {"NeverAnswersTheResponse", 0, true, 0},
    {"NeverAnswersAView", 1, false, 0},
    {"AnswersSomeButNotAllOfItsDocuments", 3, true, 2},
};

void PrintTo(const Silence& silence, std::ostream* out)
{
    *out << silence.name;
}

class PortSilenceTest : public PortEndTest, public ::testing::WithParamInterface<Silence> {
protected:
    // The deadline and the quarter of it its watch may take, with room for a busy machine: far
    // less than the silent client's own watchdog, whose end would be a disconnect too.
    static constexpr auto LOST_BY = SHORT_DEADLINE * 6;

    // Serves the port until the condition holds or the time is up: whether it held.
    bool serveFor(std::chrono::milliseconds patience, const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!done() && std::chrono::steady_clock::now() < end)
            m_process.wait();
        return done();
    }
};

} // namespace

// The answer goes on without a wait: the server serves others meanwhile, and the client is lost
// once its oldest unanswered document is past the deadline.
TEST_P(PortSilenceTest, IsLostByTheDeadline)
{
    const Silence& silence = GetParam();
    m_ports.viewsFirst = silence.viewsFirst;
    m_ports.answerViews = silence.answerViews;
    ChildProcess child([&] {
        RawClient client;
        // the reply to its document is passed over wherever it comes among the server's documents
        if (!client.connect() || !client.post(platform::PORT_DATA_FOR_SERVER, 1, 6, "<Zel/>"))
            return 1;
        for (int answer = 0; answer < silence.answered; ++answer) {
            const auto document = client.nextMessage();
            if (!document)
                return 2;
            client.answer(*document);
        }
        ::pause();
        return 0;
    });
    runUntil([&] { return m_ports.events.size() >= 2; });
    EXPECT_TRUE(serveFor(LOST_BY, [&] { return m_ports.events.size() >= 3; })) << "not lost by the deadline";
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "document 0:<Zel/>", "disconnected 0"}));
    EXPECT_FALSE(m_ports.ports[0]->isConnected());
}

INSTANTIATE_TEST_SUITE_P(Clients, PortSilenceTest, ::testing::ValuesIn(SILENCES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortEndTest, MoreClientsThanSignalBitsAreAllServed)
{
    constexpr int CLIENTS = 20;
    ChildProcess child([] {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < CLIENTS; ++i) {
            clients.push_back(std::make_unique<RawClient>());
            if (!clients.back()->connect())
                return 1;
        }
        for (auto& client : clients)
            if (client->data("<Zel/>") != 1 || client->nextDocument() != "<Zel/>")
                return 2;
        return 0;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    EXPECT_EQ(m_ports.ports.size(), static_cast<size_t>(CLIENTS));
}

TEST_F(PortEndTest, ConnectionsOverTheCapAreRefusedAndAFreedPlaceIsTakenAgain)
{
    ChildProcess child([] {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (size_t i = 0; i < ServerPort::CONNECTION_LIMIT; ++i) {
            clients.push_back(std::make_unique<RawClient>());
            if (!clients.back()->connect())
                return 1;
        }
        RawClient over;
        if (over.isOpen() && over.connect())
            return 2;
        if (!clients.front()->disconnect())
            return 3;
        RawClient late;
        return late.connect() ? 0 : 4;
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(serveUntilEnd(child), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("64 connections open"), std::string::npos);
    EXPECT_EQ(m_ports.ports.size(), ServerPort::CONNECTION_LIMIT + 1);
}

TEST_F(PortEndTest, ReleasingAConnectedClientPortWaitsForTheDisconnectRefusingData)
{
    m_ports.releaseOnDocument = true;
    ChildProcess child([] {
        RawClient client;
        if (!client.connect() || client.data("<Zel/>") != 1)
            return 1;
        if (client.data("<late/>") != 0)
            return 2;
        return client.disconnect() ? 0 : 3;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "document 0:<Zel/>"}));
}

// A client that sends while the server's last document waits for its reply must hear that its
// document was not taken; told otherwise, it would wait for an answer that never comes.
TEST_F(PortEndTest, ADocumentSentDuringTheLastSendIsRefusedWhenThePortGoes)
{
    m_ports.releaseAfterSend = true;
    ChildProcess child([] {
        RawClient client;
        if (!client.connect() || client.data("<Zel/>") != 1)
            return 1;
        const auto echo = client.nextMessage();
        if (!echo || !client.post(platform::PORT_DATA_FOR_SERVER, 1, 6, "<late>"))
            return 2;
        client.answer(*echo);
        if (client.awaitReply() != 0)
            return 3;
        return client.disconnect() ? 0 : 4;
    });
    EXPECT_EQ(serveUntilEnd(child), 0);
    EXPECT_EQ(m_ports.events, (Events{"connected 0", "document 0:<Zel/>"}));
}

TEST_F(PortEndTest, ASecondPublicPortOfTheNameIsRefused)
{
    RecordingPortListener other;
    EXPECT_THROW(ServerPort(m_process, PORT_NAME, &other, SHORT_DEADLINE), duplicate_port);
    try {
        ServerPort second(m_process, PORT_NAME, &other, SHORT_DEADLINE);
    } catch (const duplicate_port& failure) {
        EXPECT_EQ(failure.getName(), PORT_NAME);
    }
}
