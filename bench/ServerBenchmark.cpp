// A request and its response through the running Zel-Server, over the port and over TCP, each
// beside a bare socket ping-pong of the request's size between two processes.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "bench/PingPong.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/PrivatePortDirectory.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <regex>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::string request(uint32_t id, const std::string& body = "")
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Type>GameMasterRequest</Type><Id>" +
           std::to_string(id) + "</Id>" + body + "</Zel>";
}

const std::string CONNECT = request(63, "<uint32>3</uint32><uint32>4</uint32>");
const std::string NEW_GAME = request(23);
// The price of infantry: answered by the game without a view.
const std::string UNIT_COST = request(57, "<UnitType>1</UnitType>");

// The built server in a private port directory on a free TCP port, saving nowhere that matters.
class RunningServer {
public:
    RunningServer()
    {
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ::setenv("XDG_DATA_HOME", m_data.path().c_str(), 1);
        m_program = std::make_unique<test::ProgramRun>(ZEL_SERVER, std::vector<std::string>{},
                                                       m_data.path() + "/errors.txt");
        static const std::regex TCP("TCP port ([0-9]+) ");
        std::smatch match;
        const std::string line = m_program->firstErrorLine().value_or("");
        if (std::regex_search(line, match, TCP))
            m_tcpPort = static_cast<uint16_t>(std::stoul(match[1]));
    }
    ~RunningServer() { ::unsetenv("ZEL_TCP_PORT"); }

    uint16_t tcpPort() const { return m_tcpPort; }

private:
    test::PrivatePortDirectory m_ports;
    TemporaryDirectory m_data;
    std::unique_ptr<test::ProgramRun> m_program;
    uint16_t m_tcpPort = 0;
};

void bareRoundTrips(benchmark::State& state, int domain, int type)
{
    int pair[2];
    if (domain == AF_UNIX) {
        ::socketpair(AF_UNIX, type, 0, pair);
    } else {
        bench::connectTcpPair(pair);
    }
    bench::timePingPong(state, pair, UNIT_COST.size());
}

void BM_BarePacketPingPong(benchmark::State& state)
{
    bareRoundTrips(state, AF_UNIX, SOCK_SEQPACKET);
}

void BM_BareTcpPingPong(benchmark::State& state)
{
    bareRoundTrips(state, AF_INET, SOCK_STREAM);
}

// A local client of the running server: one request at a time, its response awaited while the
// views before it are taken.
class PortClient {
public:
    PortClient() : m_signal(m_process.createSignal()), m_connection(m_signal)
    {
        m_signal->connect([this] {
            while (auto document = m_connection.receive())
                if (std::string_view(reinterpret_cast<const char*>(document->getData()), document->getLimit())
                        .find("<Zel><Type>GameMasterResponse</Type>") != std::string_view::npos)
                    m_response.assign(reinterpret_cast<const char*>(document->getData()), document->getLimit());
        });
        m_connection.connect("Zel-Server");
    }

    // Whether the response came and was accepted.
    bool ask(const std::string& document)
    {
        ByteBuffer buffer(static_cast<uint32_t>(document.size()));
        buffer.put(document);
        m_response.clear();
        if (!m_connection.send(&buffer))
            return false;
        while (m_response.empty() && m_connection.isConnected())
            m_process.wait();
        return m_response.find("</ReasonId><boolean>1</boolean>") != std::string::npos;
    }

private:
    SystemProcess m_process{1000ms};
    std::shared_ptr<SystemSignal> m_signal;
    PortConnection m_connection;
    std::string m_response;
};

void BM_ServerRoundTripThroughThePort(benchmark::State& state)
{
    RunningServer server;
    PortClient client;
    if (!client.ask(CONNECT) || !client.ask(NEW_GAME))
        state.SkipWithError("not seated");
    for (auto _ : state)
        if (!client.ask(UNIT_COST)) {
            state.SkipWithError("no response");
            break;
        }
    client.ask(request(27)); // QuitGame
}

// One round: each of the five nations ends each of its seven phases, as one local client that
// plays them all.
void BM_ScriptedRound(benchmark::State& state)
{
    constexpr int PHASES_OF_A_ROUND = 5 * 7;
    RunningServer server;
    PortClient client;
    if (!client.ask(CONNECT) || !client.ask(NEW_GAME) ||
        !client.ask(request(61, "<NationList><NationId>1</NationId><NationId>2</NationId><NationId>4</NationId>"
                                "<NationId>5</NationId><NationId>6</NationId></NationList>")))
        state.SkipWithError("not seated");
    for (auto _ : state)
        for (int phase = 0; phase < PHASES_OF_A_ROUND; ++phase)
            if (!client.ask(request(22))) {
                state.SkipWithError("a phase did not end");
                return;
            }
    client.ask(request(27)); // QuitGame
}

bool exchangeFrame(int fd, const std::string& document)
{
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
    const std::string frame = std::string(reinterpret_cast<char*>(length), sizeof length) + document;
    if (platform::sendBytes(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()) ||
        platform::receiveBytes(fd, length, sizeof length, MSG_WAITALL) != 4)
        return false;
    std::vector<char> response(platform::decodeFrameLength(length));
    return response.empty() || bench::moveAll(fd, response, false);
}

void BM_ServerRoundTripOverTcp(benchmark::State& state)
{
    RunningServer server;
    const int fd = platform::tcpSocket();
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (!platform::tcpConnect(fd, "127.0.0.1", server.tcpPort()) || !exchangeFrame(fd, CONNECT) ||
        !exchangeFrame(fd, NEW_GAME)) {
        state.SkipWithError("not seated");
        platform::closeQuietly(fd);
        return;
    }
    for (auto _ : state)
        if (!exchangeFrame(fd, UNIT_COST)) {
            state.SkipWithError("no response");
            break;
        }
    platform::closeQuietly(fd);
}

// Sends the frame and reads frames (views) until the response; false when the connection failed.
bool askFrame(int fd, const std::string& document)
{
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
    const std::string frame = std::string(reinterpret_cast<char*>(length), sizeof length) + document;
    if (platform::sendBytes(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
        return false;
    for (;;) {
        if (platform::receiveBytes(fd, length, sizeof length, MSG_WAITALL) != 4)
            return false;
        std::vector<char> bytes(platform::decodeFrameLength(length));
        if (!bytes.empty() && !bench::moveAll(fd, bytes, false))
            return false;
        if (std::string_view(bytes.data(), bytes.size()).find("<Type>GameMasterResponse</Type>") != std::string_view::npos)
            return true;
    }
}

// A chat round trip of one player while state.range(0) other players connect, get every chat as
// a view and never read: the worst answer time is what a stalling peer costs the others.
void BM_ChatWhilePlayersStall(benchmark::State& state)
{
    RunningServer server;
    std::vector<int> stalling;
    for (int64_t i = 0; i < state.range(0); ++i) {
        const int fd = platform::tcpSocket();
        const int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        if (platform::tcpConnect(fd, "127.0.0.1", server.tcpPort()))
            exchangeFrame(fd, CONNECT);
        stalling.push_back(fd);
    }
    const int fd = platform::tcpSocket();
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const std::string chat = request(70, "<string>" + std::string(2000, 'c') + "</string>");
    double worst = 0;
    if (!platform::tcpConnect(fd, "127.0.0.1", server.tcpPort()) || !exchangeFrame(fd, CONNECT)) {
        state.SkipWithError("not connected");
    } else {
        for (auto _ : state) {
            const auto begun = std::chrono::steady_clock::now();
            if (!askFrame(fd, chat)) {
                state.SkipWithError("no response");
                break;
            }
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
            worst = std::max(worst, took.count());
        }
    }
    state.counters["worst_ms"] = worst;
    platform::closeQuietly(fd);
    for (const int peer : stalling)
        platform::closeQuietly(peer);
}

} // namespace

BENCHMARK(BM_ChatWhilePlayersStall)->DenseRange(1, 6)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePacketPingPong);
BENCHMARK(BM_ServerRoundTripThroughThePort);
BENCHMARK(BM_BareTcpPingPong);
BENCHMARK(BM_ServerRoundTripOverTcp);
BENCHMARK(BM_ScriptedRound)->Unit(benchmark::kMillisecond);
