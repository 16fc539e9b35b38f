// A request and its response through the running Zel-Server, over the port and over TCP, each
// beside a bare socket ping-pong of the request's size between two processes; through the port
// also with both ends on one processor, where the time is the work on the path without wake-ups.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "bench/PingPong.h"
#include "platform/PortChannel.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/BusyDisk.h"
#include "tests/support/PortExchange.h"
#include "tests/support/PrivatePortDirectory.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <regex>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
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
    const std::string& dataPath() const { return m_data.path(); }

    // What the server's main thread has used so far: its processor time, and how often it went
    // to sleep and was woken again.
    struct Usage {
        double cpuSeconds = 0;
        double sleeps = 0;
    };
    Usage usage() const
    {
        const std::string task = "/proc/" + std::to_string(m_program->pid()) + "/task/" + std::to_string(m_program->pid());
        Usage usage;
        std::ifstream schedule(task + "/schedstat");
        schedule >> usage.cpuSeconds;
        usage.cpuSeconds /= 1e9;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                usage.sleeps = std::stod(line.substr(line.find(':') + 1));
        return usage;
    }

    // Reports the server's processor time and sleeps per iteration since before.
    void countPerIteration(benchmark::State& state, const Usage& before) const
    {
        const Usage after = usage();
        const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["server_cpu_us"] = (after.cpuSeconds - before.cpuSeconds) * 1e6 / iterations;
        state.counters["server_sleeps"] = (after.sleeps - before.sleeps) / iterations;
    }

private:
    test::PrivatePortDirectory m_ports;
    TemporaryDirectory m_data;
    std::unique_ptr<test::ProgramRun> m_program;
    uint16_t m_tcpPort = 0;
};

void bareRoundTrips(benchmark::State& state, int domain, int type,
                    std::chrono::microseconds work = std::chrono::microseconds(0))
{
    int pair[2];
    if (domain == AF_UNIX) {
        ::socketpair(AF_UNIX, type, 0, pair);
    } else {
        bench::connectTcpPair(pair);
    }
    bench::timePingPong(state, pair, UNIT_COST.size(), work);
}

void BM_BarePacketPingPong(benchmark::State& state)
{
    bareRoundTrips(state, AF_UNIX, SOCK_SEQPACKET);
}

// As the bare one, its echo busy for state.range(0) microseconds before each answer: on a virtual
// machine a wake-up costs more the longer the woken side has slept, so that a server's work on a
// request costs the round trip more than that work's own time.
void BM_BarePacketPingPongWithEchoWork(benchmark::State& state)
{
    bareRoundTrips(state, AF_UNIX, SOCK_SEQPACKET, std::chrono::microseconds(state.range(0)));
}

void BM_BareTcpPingPong(benchmark::State& state)
{
    bareRoundTrips(state, AF_INET, SOCK_STREAM);
}

// Holds this thread, and the processes and threads it starts meanwhile, on the first processor it
// may use: both ends of a round trip then take turns on it, so that its time is the work on the
// path alone, without the wake-up of another processor that a virtual machine makes dear.
class OneProcessor {
public:
    OneProcessor()
    {
        ::sched_getaffinity(0, sizeof m_allowed, &m_allowed);
        cpu_set_t first;
        CPU_ZERO(&first);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_allowed)) {
                CPU_SET(cpu, &first);
                break;
            }
        ::sched_setaffinity(0, sizeof first, &first);
    }
    ~OneProcessor() { ::sched_setaffinity(0, sizeof m_allowed, &m_allowed); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t m_allowed;
};

void BM_BarePacketPingPongOnOneProcessor(benchmark::State& state)
{
    const OneProcessor one;
    bareRoundTrips(state, AF_UNIX, SOCK_SEQPACKET);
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

void roundTripsThroughThePort(benchmark::State& state)
{
    RunningServer server;
    PortClient client;
    if (!client.ask(CONNECT) || !client.ask(NEW_GAME))
        state.SkipWithError("not seated");
    const auto before = server.usage();
    for (auto _ : state)
        if (!client.ask(UNIT_COST)) {
            state.SkipWithError("no response");
            break;
        }
    server.countPerIteration(state, before);
    client.ask(request(27)); // QuitGame
}

void BM_ServerRoundTripThroughThePort(benchmark::State& state)
{
    roundTripsThroughThePort(state);
}

// As the round trip through the port, the server and this client on one processor: the work of
// both ends on the path, beside that of the bare ping-pong on one processor.
void BM_ServerRoundTripThroughThePortOnOneProcessor(benchmark::State& state)
{
    const OneProcessor one;
    roundTripsThroughThePort(state);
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
    const auto before = server.usage();
    for (auto _ : state)
        if (!exchangeFrame(fd, UNIT_COST)) {
            state.SkipWithError("no response");
            break;
        }
    server.countPerIteration(state, before);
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

// The nations of a game, dealt out to the stalling players in turn; a seventh player gets none.
const std::vector<uint32_t> NATIONS{1, 2, 4, 5, 6};

std::string joinOf(int64_t player, int64_t players)
{
    std::string body;
    for (size_t i = 0; i < NATIONS.size(); ++i)
        if (static_cast<int64_t>(i) % players == player)
            body += "<NationId>" + std::to_string(NATIONS[i]) + "</NationId>";
    return body.empty() ? "" : request(61, "<NationList>" + body + "</NationList>");
}

enum class Stall { TCP_NEVER_READS, PORT_NEVER_READS, PORT_REPLIES_LATE, NONE };

// A player of the game that stalls once seated: over TCP it reads nothing more, through the
// port it reads nothing more or answers each document three seconds late; or, stalling not at
// all, it answers each through the port at once.
class StallingPlayer {
public:
    // The first player makes the game; the join's nations may be none.
    StallingPlayer(Stall stall, uint16_t tcpPort, bool first, const std::string& join)
    {
        const std::string make = first ? NEW_GAME : CONNECT;
        if (stall == Stall::TCP_NEVER_READS) {
            m_fd = platform::tcpSocket();
            const int small = 4096;
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            m_seated = platform::tcpConnect(m_fd, "127.0.0.1", tcpPort) && askFrame(m_fd, CONNECT)
                    && askFrame(m_fd, make) && (join.empty() || askFrame(m_fd, join));
            return;
        }
        m_channel = platform::PortChannel::connect("Zel-Server");
        platform::PortPacket reply;
        m_seated = m_channel && m_channel->send({platform::PORT_MESSAGE, platform::PORT_CONNECT, 0, 1, 0, true})
                && m_channel->receive(reply, true) == platform::PortChannel::Received::PACKET && reply.result == 1
                && test::askThroughThePort(*m_channel, CONNECT) && test::askThroughThePort(*m_channel, make)
                && (join.empty() || test::askThroughThePort(*m_channel, join));
        if (m_seated && stall != Stall::PORT_NEVER_READS)
            m_answering = std::thread([this, stall] { answer(stall == Stall::PORT_REPLIES_LATE ? 3s : 0s); });
    }
    ~StallingPlayer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_end.notify_all();
        const int fd = m_channel ? m_channel->getDescriptor() : m_fd;
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR); // ends the receive the answers wait in
        if (m_answering.joinable())
            m_answering.join();
        platform::closeQuietly(m_fd);
    }
    StallingPlayer(const StallingPlayer&) = delete;
    StallingPlayer& operator=(const StallingPlayer&) = delete;

    bool seated() const { return m_seated; }

private:
    // The views still queued when the player ends are read before the socket's end shows: the
    // player's end breaks off the delay, or every one of them would still take its seconds.
    void answer(std::chrono::seconds delay)
    {
        for (platform::PortPacket arrived; m_channel->receive(arrived, true) == platform::PortChannel::Received::PACKET;) {
            if (arrived.kind != platform::PORT_MESSAGE)
                continue;
            if (std::unique_lock lock(m_mutex); m_end.wait_for(lock, delay, [this] { return m_ending; }))
                return;
            arrived.kind = platform::PORT_REPLY;
            arrived.result = 1;
            m_channel->send(arrived);
        }
    }

    int m_fd = -1;
    std::unique_ptr<platform::PortChannel> m_channel;
    std::thread m_answering;
    std::mutex m_mutex;
    std::condition_variable m_end;
    bool m_ending = false;
    bool m_seated = false;
};

// A chat round trip of a local client while state.range(1) players of the started game stall
// in the way state.range(0) names, each getting every chat as a view: the worst answer time is
// what the stalling players cost the others, the server's processor time a chat what each
// receiver costs it. Few enough chats that none is let go meanwhile.
void BM_ChatWhilePlayersStall(benchmark::State& state)
{
    RunningServer server;
    const auto stall = static_cast<Stall>(state.range(0));
    std::vector<std::unique_ptr<StallingPlayer>> stalling;
    for (int64_t i = 0; i < state.range(1); ++i) {
        stalling.push_back(std::make_unique<StallingPlayer>(stall, server.tcpPort(), i == 0,
                                                            joinOf(i, std::min<int64_t>(state.range(1), 5))));
        if (!stalling.back()->seated()) {
            state.SkipWithError("a stalling player was not seated");
            return;
        }
    }
    PortClient client;
    const std::string chat = request(70, "<string>" + std::string(2000, 'c') + "</string>");
    double worst = 0;
    int64_t accepted = 0;
    if (!client.ask(CONNECT)) {
        state.SkipWithError("not connected");
        return;
    }
    const auto before = server.usage();
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        accepted += client.ask(chat) ? 1 : 0;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
        worst = std::max(worst, took.count());
    }
    server.countPerIteration(state, before);
    state.counters["worst_ms"] = worst;
    state.counters["chats_in_game"] = static_cast<double>(accepted);
}

// Sixty peers connect at once and send their Connect as soon as they are through: the time until
// the last has its answer.
void BM_BurstOfConnects(benchmark::State& state)
{
    constexpr int BURST = 60;
    RunningServer server;
    double worst = 0;
    int64_t unanswered = 0;
    for (auto _ : state) {
        std::vector<int> fds(BURST, -1);
        std::vector<std::thread> peers;
        std::atomic<int64_t> missed = 0;
        const auto begun = std::chrono::steady_clock::now();
        for (int i = 0; i < BURST; ++i)
            peers.emplace_back([&, i] {
                fds[static_cast<size_t>(i)] = platform::tcpSocket();
                const timeval patience{20, 0};
                ::setsockopt(fds[static_cast<size_t>(i)], SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
                if (!platform::tcpConnect(fds[static_cast<size_t>(i)], "127.0.0.1", server.tcpPort())
                    || !exchangeFrame(fds[static_cast<size_t>(i)], CONNECT))
                    ++missed;
            });
        for (std::thread& peer : peers)
            peer.join();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
        worst = std::max(worst, took.count());
        unanswered += missed;
        state.PauseTiming();
        for (const int fd : fds)
            platform::closeQuietly(fd);
        std::this_thread::sleep_for(300ms); // the server lets the closed ones go
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["unanswered"] = static_cast<double>(unanswered);
}

// A player saves over and over (each save written, synced and renamed), state.range(1) 1, or
// asks the price of infantry, 0, while a writer keeps the disk busy, state.range(0) 1, or not; a
// local client's chat round trip beside it: the worst answer is what a save costs the others.
void BM_ChatWhileSaving(benchmark::State& state)
{
    RunningServer server;
    const int saver = platform::tcpSocket();
    if (!platform::tcpConnect(saver, "127.0.0.1", server.tcpPort()) || !askFrame(saver, CONNECT)
        || !askFrame(saver, NEW_GAME) || !askFrame(saver, joinOf(0, 1))) {
        state.SkipWithError("not seated");
        platform::closeQuietly(saver);
        return;
    }
    PortClient client;
    if (!client.ask(CONNECT)) {
        state.SkipWithError("not connected");
        platform::closeQuietly(saver);
        return;
    }
    std::optional<test::BusyDisk> disk;
    if (state.range(0) == 1)
        disk.emplace(server.dataPath() + "/busy", 512);
    std::atomic<bool> stop = false;
    std::atomic<int64_t> saves = 0;
    std::thread saving([&] {
        const std::string ask = state.range(1) == 1 ? request(25, "<string>game.zel</string><boolean>1</boolean>")
                                                    : UNIT_COST;
        while (!stop && askFrame(saver, ask))
            ++saves;
    });
    const std::string chat = request(70, "<string>chat</string>");
    double worst = 0;
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        client.ask(chat);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
        worst = std::max(worst, took.count());
        std::this_thread::sleep_for(10ms);
    }
    stop = true;
    saving.join();
    platform::closeQuietly(saver);
    state.counters["worst_ms"] = worst;
    state.counters["asked"] = static_cast<double>(saves);
}

} // namespace

BENCHMARK(BM_ChatWhilePlayersStall)
    ->ArgNames({"stall", "players"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 3, 4, 5, 6}})
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BurstOfConnects)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatWhileSaving)
    ->ArgNames({"busy_disk", "saving"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePacketPingPong);
BENCHMARK(BM_BarePacketPingPongWithEchoWork)->ArgName("work_us")->Arg(2)->Arg(10)->Arg(20);
BENCHMARK(BM_ServerRoundTripThroughThePort);
BENCHMARK(BM_BarePacketPingPongOnOneProcessor);
BENCHMARK(BM_ServerRoundTripThroughThePortOnOneProcessor);
BENCHMARK(BM_BareTcpPingPong);
BENCHMARK(BM_ServerRoundTripOverTcp);
BENCHMARK(BM_ScriptedRound)->Unit(benchmark::kMillisecond);
