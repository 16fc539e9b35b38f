// The robot's turn as a player sees it. Zel-GUI on an X server (scripts/bench runs it under
// xvfb-run -a; without a display it starts one of its own) plays the Allies, the reference robot
// it starts plays the Axis, the dice are fixed; the human ends each phase of the Allied turns at
// once and the bench defends each battle of the robot's turns the moment the board asks for it.
// Beside it the same turns of robots-only games on the same dice, whose Allies a robot plays as the
// human here does (scripts/PassiveAllies.lua), so that both play one game. For Germany's and Japan's
// turns, from their first UpdateTurn to the next Allied one, as the server's echo shows them:
//   wall      the turn's wall time
//   human     the time from the moment the client was ready with a defence to press until the
//             server had its request (the bench's clicks; no human time is counted in "robot").
//             Ready: the later of the server's last document before the bench looked and the
//             client's last work before it, from its CPU sampled every 0.5 ms, its present
//             included; the bench's own wait for a quiet server before it looks is the human's
//   robot     wall - human
//   showing   of robot, the time from the server's last document before each press to the
//             client's readiness: a look counts only once the client has presented all it has
//             (shown), since nobody presses what is not on screen yet, and its frames come at
//             most one a display interval
//   held      the time the server's loop sat waiting on one client's replies (its port end
//             waits so for the replies to its views once 256 are outstanding, and for all of
//             them before a response), sampled from /proc every 0.5 ms
//   views     the views the server formatted, for every client
//   presses   the defences the bench pressed; each waits for a present of the client, which a
//             robot's defence does not, so showing over presses is that wait's price per press
//   server cpu, robot cpu
//             the CPU the server and the Axis robot used in the turn, sampled with the client's.
//             Both do the same work with the client watching and without it: more CPU with it
//             is that work done slower (as after each of the human's pauses), more wall time
//             beyond that is waiting
//   cpu/view  the client's CPU (user + system) in the turn over the views it was sent, the
//             CPU it took to answer the bench's dumps taken off (its control channel counts it);
//             then the same for the robot's part alone: what the client spent from the moment it
//             was ready with a defence until the server had the request (waking for the bench's
//             looks and taking its click) left out, as the human's time is left out of robot
//   after a press
//             of robot, the part from the server's taking a press to the client's being ready
//             with the next one, over the presses of both turns: its median and 95th percentile
// Aims, reported not gated: the robot's part under 16.7 ms after a press at the 95th percentile
// and under 0.3 s a turn; the client's CPU per view in the robot's part under 50 us.

#include "tests/TemporaryDirectory.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RobotsGame.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/PrivatePortDirectory.h"
#include "tests/support/ShownBoard.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* DICE_SEED = "7";
constexpr int ROBOTS_GAMES = 3;
constexpr uint32_t GERMANY = 1, JAPAN = 2;
constexpr uint32_t UPDATE_TURN = 25;
// The request ids of the defender's presses on a battle board.
constexpr int STOP_BATTLE = 8, DEFENDER_FIRES = 12, DEFENDER_CASUALTY = 13, REMOVE_CASUALTIES = 16,
              REMOVE_WITHDRAWALS = 65;

double secondsOf(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

bool isAxis(uint32_t nation) { return nation == GERMANY || nation == JAPAN; }

// The CPU seconds a running process's threads have used so far, to the nanosecond, from
// /proc/<pid>/task/*/schedstat (the threads of a display driver count); 0 once it is gone. The
// files stay open: a read of one is well under a microsecond, listing the threads is not, so
// they are listed again only when asked.
class ProcessCpu {
public:
    explicit ProcessCpu(pid_t pid) : m_pid(pid) { list(); }
    ~ProcessCpu() { closeAll(); }
    ProcessCpu(const ProcessCpu&) = delete;
    ProcessCpu& operator=(const ProcessCpu&) = delete;

    double seconds(bool listAgain = false)
    {
        if (listAgain)
            list();
        double used = 0;
        for (const int fd : m_files) {
            char text[128];
            const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
            if (size <= 0)
                continue;
            text[size] = '\0';
            used += std::strtod(text, nullptr) / 1e9;
        }
        return used;
    }

private:
    void list()
    {
        closeAll();
        std::error_code failed;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(m_pid) + "/task", failed))
            if (const int fd = ::open((task.path() / "schedstat").c_str(), O_RDONLY | O_CLOEXEC); fd >= 0)
                m_files.push_back(fd);
    }
    void closeAll()
    {
        for (const int fd : m_files)
            ::close(fd);
        m_files.clear();
    }

    pid_t m_pid;
    std::vector<int> m_files;
};

// Whether the process's main thread sits in a poll of one descriptor with a time-out: the port
// end's wait on one client's replies (the loop's own wait watches many, checks poll with none).
bool waitsOnOneClient(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    std::string fds, count, timeout;
    if (!(file >> call >> fds >> count >> timeout))
        return false;
    // poll(fds, nfds, timeout) and ppoll(fds, nfds, timespec, ...)
    return (call == 7 || call == 271) && count == "0x1" && timeout != "0x0";
}

// One line of the server's echo, as it came.
struct EchoLine {
    Clock::time_point at;
    std::string text;
};

// The CPU seconds the programs had used at a sample; -1 for one not watched (yet).
struct CpuSample {
    Clock::time_point at;
    double client, server, robot;
};

// The server's echo taken line by line as it comes, and samples of the server's wait and of the
// CPU of the client, the server and the Axis robot, each from its own thread, until stopped.
class GameWatch {
public:
    static constexpr auto SAMPLE = 500us;

    GameWatch(test::ProgramRun& server, pid_t client) : m_server(server), m_serverCpu(server.pid())
    {
        if (client > 0)
            m_client.emplace(client);
        m_reader = std::thread([this] { read(); });
        m_sampler = std::thread([this] { sample(); });
    }
    ~GameWatch() { stop(); }
    void stop()
    {
        m_stopped = true;
        if (m_reader.joinable())
            m_reader.join();
        if (m_sampler.joinable())
            m_sampler.join();
    }

    std::vector<EchoLine> lines()
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    // The nation whose turn it is as the last UpdateTurn told, 0 before the first; and how many
    // turns of the Axis have ended.
    uint32_t nation() const { return m_nation; }
    // How many lines have come, and how long ago the last one came.
    size_t lineCount() const { return m_lineCount; }
    Clock::duration quietFor() const { return Clock::now() - Clock::time_point(Clock::duration(m_lastLine.load())); }
    int axisTurnsEnded() const { return m_axisTurnsEnded; }
    // The time the server's loop waited on one client within the span.
    Clock::duration held(Clock::time_point from, Clock::time_point to)
    {
        std::lock_guard lock(m_mutex);
        size_t count = 0;
        for (const auto at : m_held)
            count += at >= from && at < to;
        return SAMPLE * count;
    }
    // The Axis robot, once it runs: its CPU is sampled from then on.
    void watchRobot(pid_t robot) { m_robotPid = robot; }
    // The CPU seconds at that time, from the first sample at or after it.
    CpuSample cpuAt(Clock::time_point at)
    {
        std::lock_guard lock(m_mutex);
        for (const CpuSample& sample : m_cpu)
            if (sample.at >= at)
                return sample;
        return m_cpu.empty() ? CpuSample{at, 0, 0, 0} : m_cpu.back();
    }
    double clientCpu(Clock::time_point at) { return cpuAt(at).client; }
    // The end of the last sample span before that time in which the client's CPU grew: by then
    // it had done its work, to within a span. `since` when it did none after that.
    Clock::time_point clientBusyUntil(Clock::time_point before, Clock::time_point since)
    {
        std::lock_guard lock(m_mutex);
        Clock::time_point busy = since;
        for (size_t index = 1; index < m_cpu.size() && m_cpu[index].at <= before; ++index)
            if (m_cpu[index].client > m_cpu[index - 1].client)
                busy = std::max(busy, m_cpu[index].at);
        return busy;
    }

private:
    void read()
    {
        static const std::regex TURN("<Id>25</Id><ActionId>[0-9]+</ActionId><NationId>([0-9]+)</NationId>");
        while (!m_stopped) {
            auto line = m_server.nextLine(20ms);
            if (!line)
                continue;
            const auto at = Clock::now();
            std::smatch match;
            if (test::viewKind(*line) == UPDATE_TURN && std::regex_search(*line, match, TURN)) {
                const auto nation = static_cast<uint32_t>(std::stoul(match[1].str()));
                if (isAxis(m_nation) && !isAxis(nation))
                    ++m_axisTurnsEnded;
                m_nation = nation;
            }
            std::lock_guard lock(m_mutex);
            m_lines.push_back({at, std::move(*line)});
            m_lastLine = at.time_since_epoch().count();
            ++m_lineCount;
        }
    }
    void sample()
    {
        for (int turn = 0; !m_stopped; ++turn) {
            const auto at = Clock::now();
            const bool held = waitsOnOneClient(m_server.pid());
            const bool listAgain = turn % 20 == 0;
            if (!m_robot && m_robotPid != 0)
                m_robot.emplace(m_robotPid);
            const CpuSample cpu{at, m_client ? m_client->seconds(listAgain) : -1, m_serverCpu.seconds(listAgain),
                                m_robot ? m_robot->seconds(listAgain) : -1};
            {
                std::lock_guard lock(m_mutex);
                if (held)
                    m_held.push_back(at);
                m_cpu.push_back(cpu);
            }
            std::this_thread::sleep_until(at + SAMPLE);
        }
    }

    test::ProgramRun& m_server;
    std::optional<ProcessCpu> m_client;
    ProcessCpu m_serverCpu;
    std::optional<ProcessCpu> m_robot;
    std::atomic<pid_t> m_robotPid = 0;
    std::mutex m_mutex;
    std::vector<EchoLine> m_lines;
    std::vector<Clock::time_point> m_held;
    std::vector<CpuSample> m_cpu;
    std::atomic<uint32_t> m_nation = 0;
    std::atomic<size_t> m_lineCount = 0;
    std::atomic<Clock::rep> m_lastLine = 0;
    std::atomic<int> m_axisTurnsEnded = 0;
    std::atomic<bool> m_stopped = false;
    std::thread m_reader;
    std::thread m_sampler;
};

// One defence the bench pressed: when it began to look at the board that showed it, and the
// request it sends.
struct Press {
    Clock::time_point looked;
    int request;
};

// One look of the bench at the client's windows: when it began, and the processor time the
// client had taken to answer the control channel once the look was answered.
struct Dump {
    Clock::time_point at;
    std::chrono::microseconds served;
};

// The processor time the client had taken for the bench's looks before that time.
double servedBefore(const std::vector<Dump>& dumps, Clock::time_point time)
{
    std::chrono::microseconds served{0};
    for (const Dump& dump : dumps)
        if (dump.at < time)
            served = dump.served;
    return std::chrono::duration<double>(served).count();
}

// The figures of one Axis turn.
struct Turn {
    uint32_t nation = 0;
    Clock::duration wall{}, human{}, held{}, showing{};
    size_t views = 0, dumps = 0, presses = 0;
    double clientCpu = -1, dumpCpu = 0;
    double serverCpu = 0, robotCpu = -1;
    // Of clientCpu and dumpCpu, what fell in the human's time.
    double humanCpu = 0, humanDumpCpu = 0;
    // Of robot, the part after each press but the last: from the server's taking it to the
    // client's being ready with the next one.
    std::vector<Clock::duration> afterPresses{};
};

// When the server's last document before the bench began to look at a board came, and when the
// client was ready with the board: once it had that document and had done its work on it.
struct Ready {
    Clock::time_point lastDocument, at;
};

// The moments for the look, from the turn's first line.
Ready readyAt(GameWatch& watch, const std::vector<EchoLine>& lines, size_t first, Clock::time_point looked)
{
    Clock::time_point lastDocument = lines[first].at;
    for (size_t line = first; line < lines.size() && lines[line].at < looked; ++line)
        lastDocument = lines[line].at;
    return {lastDocument, std::min(looked, watch.clientBusyUntil(looked, lastDocument))};
}

// The Axis turns in the echo: from the first UpdateTurn of an Axis nation to the next one of an
// Allied nation. The presses are matched with the first echoed request of their id after them
// that no press before them took: a press made while the last one's request was on its way
// would otherwise take that one.
std::vector<Turn> axisTurns(GameWatch& watch, const std::vector<Press>& presses,
                            const std::vector<Dump>& dumps)
{
    static const std::regex TURN("<Id>25</Id><ActionId>[0-9]+</ActionId><NationId>([0-9]+)</NationId>");
    static const std::regex REQUEST("<Type>GameMasterRequest</Type><Id>([0-9]+)</Id>");
    const std::vector<EchoLine> lines = watch.lines();
    std::vector<Turn> turns;
    size_t start = 0;
    bool inTurn = false;
    for (size_t index = 0; index < lines.size(); ++index) {
        std::smatch match;
        if (test::viewKind(lines[index].text) != UPDATE_TURN || !std::regex_search(lines[index].text, match, TURN))
            continue;
        const auto nation = static_cast<uint32_t>(std::stoul(match[1].str()));
        if (isAxis(nation) && !inTurn) {
            start = index;
            inTurn = true;
            turns.push_back({nation});
        } else if (!isAxis(nation) && inTurn) {
            Turn& turn = turns.back();
            const auto from = lines[start].at, to = lines[index].at;
            turn.wall = to - from;
            turn.held = watch.held(from, to);
            for (size_t line = start; line < index; ++line)
                turn.views += test::viewKind(lines[line].text).has_value();
            std::vector<bool> taken(index - start);
            // Each press's arrival at the server and the client's readiness before it.
            std::vector<std::pair<Clock::time_point, Clock::time_point>> pressed;
            for (const Press& press : presses) {
                if (press.looked < from || press.looked >= to)
                    continue;
                const Ready ready = readyAt(watch, lines, start, press.looked);
                for (size_t line = start; line < index; ++line)
                    if (!taken[line - start] && lines[line].at >= press.looked
                        && std::regex_search(lines[line].text, match, REQUEST) && std::stoi(match[1].str()) == press.request) {
                        const auto arrived = lines[line].at;
                        turn.human += arrived - ready.at;
                        turn.showing += ready.at - ready.lastDocument;
                        turn.humanCpu += watch.clientCpu(arrived) - watch.clientCpu(ready.at);
                        turn.humanDumpCpu += servedBefore(dumps, arrived) - servedBefore(dumps, ready.at);
                        taken[line - start] = true;
                        ++turn.presses;
                        pressed.emplace_back(arrived, ready.at);
                        break;
                    }
            }
            std::sort(pressed.begin(), pressed.end());
            for (size_t each = 1; each < pressed.size(); ++each)
                turn.afterPresses.push_back(pressed[each].second - pressed[each - 1].first);
            for (const Dump& dump : dumps)
                turn.dumps += dump.at >= from && dump.at < to;
            turn.dumpCpu = servedBefore(dumps, to) - servedBefore(dumps, from);
            const CpuSample first = watch.cpuAt(from), last = watch.cpuAt(to);
            turn.clientCpu = last.client - first.client;
            turn.serverCpu = last.server - first.server;
            if (first.robot >= 0)
                turn.robotCpu = last.robot - first.robot;
            inTurn = false;
        }
    }
    if (inTurn)
        turns.pop_back();
    return turns;
}

// The human's side of the game on Zel-GUI: every phase of the Allies ended at once, every battle
// of the Axis defended as soon as its board asks.
class Human {
public:
    // The server is taken to wait on someone once its echo was quiet that long.
    static constexpr auto QUIET = 3ms;
    static constexpr auto LOOK = 5ms;

    Human(test::DesktopDriver& client, GameWatch& watch) : m_client(client), m_watch(watch) {}

    // Plays until the Axis ended that many turns; false when the game did not get there. The
    // windows are looked at only while the server is quiet, waiting on someone, so that the
    // dumps do not slow the client while views come; then every few milliseconds.
    bool play(int axisTurns)
    {
        const auto deadline = Clock::now() + 10min;
        auto looked = Clock::now();
        while (m_watch.axisTurnsEnded() < axisTurns) {
            if (Clock::now() > deadline)
                return false;
            if (m_watch.quietFor() < QUIET || Clock::now() - looked < LOOK) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            looked = Clock::now();
            // Nobody presses what is not on screen yet.
            const std::optional<std::string> dump = look(true);
            if (!dump)
                continue;
            if (const auto ok = test::findInDump(*dump, "Important", "Ok"))
                clickBox(ok);
            else if (!defend(*dump) && !isAxis(m_watch.nation()))
                endAction(*dump);
        }
        return true;
    }
    const std::vector<Press>& presses() const { return m_presses; }
    const std::vector<Dump>& dumps() const { return m_dumps; }

private:
    // The windows; when asked only for what is shown, none while the client has not presented
    // all it has. The look begins before the questions, so that what answering them takes the
    // client is none of its own work before the look.
    std::optional<std::string> look(bool onlyShown)
    {
        const auto at = Clock::now();
        std::optional<std::string> dump;
        if (!onlyShown || m_client.shown())
            dump = m_client.windowDump();
        m_dumps.push_back({at, m_client.servedCpu()});
        return dump;
    }
    std::string takeDump() { return *look(false); }
    // A click goes out from a thread of its own, since xdotool takes far longer to end than the
    // click takes to arrive; the windows are looked at meanwhile. One click at a time.
    void clickBox(const std::optional<test::DumpBox>& box)
    {
        if (m_click.valid())
            m_click.get();
        const int x = box->left + box->width / 2, y = box->top + box->height / 2;
        m_click = std::async(std::launch::async, [this, x, y] { m_client.click(x, y); });
    }

    // The End Action of the phase the Allies are in, once: of the R&D or purchase window, else
    // the tool bar's; whether one was pressed.
    bool endAction(const std::string& dump)
    {
        std::optional<test::DumpBox> box;
        for (const char* title : {"R&D", "Purchase Units", ""})
            if ((box = test::findInDump(dump, title, "End Action")))
                break;
        if (!box)
            return false;
        const std::string before = phaseOf(dump);
        clickBox(box);
        // The press is taken once the phase the client shows changes.
        const auto deadline = Clock::now() + 10s;
        while (Clock::now() < deadline && phaseOf(takeDump()) == before)
            std::this_thread::sleep_for(20ms);
        return true;
    }
    // What the window shows of the turn: the R&D or purchase window, or the tool bar's labels.
    static std::string phaseOf(const std::string& dump)
    {
        std::string shown;
        for (const char* title : {"R&D", "Purchase Units"})
            if (test::hasWindow(dump, title))
                shown += title;
        std::istringstream lines(dump);
        std::string line;
        for (int labels = 0; labels < 2 && std::getline(lines, line);)
            if (line.find("gadget button.gadget") != std::string::npos && line.find(" readonly text=\"") != std::string::npos) {
                shown += line;
                ++labels;
            }
        return shown;
    }

    // The defender's press of the board that shows, when it asks for one; whether one was made.
    bool defend(const std::string& dump)
    {
        for (const char* title : {"Land Battle", "Sea Battle", "Strategic Bombing Raid"}) {
            const test::ShownBoard board(dump, title);
            if (!board.shown())
                continue;
            const std::string key = title + keyOf(board);
            // A board that shows what it showed when pressed last has not yet taken the press;
            // a casualty it did not take is tried in the next row.
            if (key == m_pressed && Clock::now() - m_pressedAt < 1s)
                return false;
            m_tries = key == m_pressed ? m_tries + 1 : 0;
            const auto press = defence(board, m_tries);
            if (!press)
                return false;
            m_presses.push_back({m_dumps.back().at, press->second});
            clickBox(press->first);
            m_pressed = key;
            m_pressedAt = Clock::now();
            return true;
        }
        return false;
    }
    static std::string keyOf(const test::ShownBoard& board)
    {
        return board.field("Round:") + "/" + board.field("Phase:") + "/" + board.field("Hits:", 0) + "/"
             + board.field("Casualties:", 0) + "/" + board.field("Hits:", 1) + "/" + board.field("Casualties:", 1);
    }
    // What the defender presses in the board's phase, and the request it sends; none in the
    // attacker's phases.
    static std::optional<std::pair<std::optional<test::DumpBox>, int>> defence(const test::ShownBoard& board, size_t tries)
    {
        const std::string phase = board.field("Phase:");
        const bool firing = phase == "Defender Fires" || phase == "Antiaircraft Fire";
        std::optional<std::pair<std::optional<test::DumpBox>, int>> press;
        if (phase == "Stop")
            press.emplace(board.button("Stop"), STOP_BATTLE);
        else if ((phase == "Remove Casualties" || firing) && board.field("Casualties:", 1) != board.field("Hits:", 1)
                 && board.firstUnit(1))
            press.emplace(board.picture(2, tries % board.counts(2).size()), DEFENDER_CASUALTY);
        else if (phase == "Remove Casualties")
            press.emplace(board.button("Remove Casualties"), REMOVE_CASUALTIES);
        else if (firing)
            press.emplace(board.button("Fire", 1), DEFENDER_FIRES);
        else if (phase == "Def. Subs. Withdraw")
            press.emplace(board.button("Remove Withdrawals"), REMOVE_WITHDRAWALS);
        return press && press->first ? press : std::nullopt;
    }

    test::DesktopDriver& m_client;
    GameWatch& m_watch;
    std::vector<Press> m_presses;
    std::string m_pressed;
    Clock::time_point m_pressedAt;
    size_t m_tries = 0;
    std::vector<Dump> m_dumps;
    std::future<void> m_click;
};

// "Single Player Game", New, Germany and Japan to the reference script, Play; whether the game
// began.
bool startGame(test::DesktopDriver& client)
{
    if (!client.clickGadget("Choose Mode", "Single Player Game"))
        return false;
    client.key("ctrl+n");
    if (!client.waitForGadget("Configure Players", "Play"))
        return false;
    // The choosers of Germany and Japan, ids 3 and 4: their second row is the robot's. Their list
    // drops below them in rows of 18 pixels.
    for (const int chooser : {3, 4}) {
        const auto box = test::findLineInDump(client.dump(), "Configure Players", [&](const std::string& line) {
            return line.find("gadget ") != std::string::npos && line.find(" id=" + std::to_string(chooser) + " ") != std::string::npos;
        });
        if (!box)
            return false;
        client.click(box->left + box->width / 2, box->top + box->height / 2);
        client.waitIdle();
        client.click(box->left + box->width / 2, box->top + box->height + 1 + 18 + 9);
        client.waitIdle();
    }
    const auto script = test::findLineInDump(client.dump(), "Configure Players", [](const std::string& line) {
        return line.find("gadget ") != std::string::npos && line.find(" id=5 ") != std::string::npos;
    });
    if (!script)
        return false;
    client.click(script->left + script->width - 13, script->top + script->height / 2);
    if (!client.waitForGadget("Select a file", "OK"))
        return false;
    client.type("Scripts/Reference.lua");
    return client.clickGadget("Select a file", "OK") && client.clickGadget("Configure Players", "Play");
}

const char* nationName(uint32_t nation) { return nation == GERMANY ? "Germany" : "Japan"; }

// players: the clients each view goes to.
void report(const char* game, const std::vector<Turn>& turns, int players)
{
    for (const Turn& turn : turns) {
        std::printf("%-10s %-8s wall %6.3f s  human %6.3f s  robot %6.3f s  showing %6.3f s  held %6.3f s  views %5zu",
                    game, nationName(turn.nation), secondsOf(turn.wall), secondsOf(turn.human),
                    secondsOf(turn.wall - turn.human), secondsOf(turn.showing), secondsOf(turn.held), turn.views);
        std::printf("  presses %zu", turn.presses);
        std::printf("  server cpu %6.3f s", turn.serverCpu);
        if (turn.robotCpu >= 0)
            std::printf("  robot cpu %6.3f s", turn.robotCpu);
        if (turn.clientCpu >= 0 && turn.views > 0) {
            const double own = turn.clientCpu - turn.dumpCpu;
            const double robotsPart = own - (turn.humanCpu - turn.humanDumpCpu);
            const double views = static_cast<double>(turn.views) / players;
            std::printf("  client cpu %6.3f s (%zu dumps off, %.3f s)  %6.1f us/view, robot's part %6.3f s  %6.1f us/view",
                        own, turn.dumps, turn.dumpCpu, own / views * 1e6, robotsPart, robotsPart / views * 1e6);
        }
        std::printf("\n");
    }
}

// The robot's part after each press of the turns, and of each turn, against the aims.
void reportAims(const std::vector<Turn>& turns)
{
    std::vector<Clock::duration> after;
    for (const Turn& turn : turns) {
        after.insert(after.end(), turn.afterPresses.begin(), turn.afterPresses.end());
        std::printf("%-8s robot's part %6.3f s (aim: 0.3 s)\n", nationName(turn.nation), secondsOf(turn.wall - turn.human));
    }
    if (after.empty())
        return;
    std::sort(after.begin(), after.end());
    const auto at = [&](double share) {
        return secondsOf(after[std::min(after.size() - 1, static_cast<size_t>(share * static_cast<double>(after.size())))]) * 1e3;
    };
    std::printf("robot's part after a press: %zu presses, median %6.2f ms, 95th percentile %6.2f ms (aim: 16.7 ms)\n",
                after.size(), at(0.5), at(0.95));
}

// The Axis turns of a robots-only game on the same dice, the Allies played as the human plays them.
std::vector<Turn> robotsOnlyTurns(const std::string& logs)
{
    test::RobotsGame game(logs, true, ZEL_PASSIVE_ALLIES_SCRIPT);
    if (!game.startFailure().empty())
        throw std::runtime_error(game.startFailure());
    GameWatch watch(game.server(), -1);
    // The first robot runs the reference script and joins the Axis.
    watch.watchRobot(game.robot(0).pid());
    const auto deadline = Clock::now() + 2min;
    while (watch.axisTurnsEnded() < 2 && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    watch.stop();
    game.quit();
    return axisTurns(watch, {}, {});
}

struct Environment {
    Environment()
    {
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        ::setenv("ZEL_DICE_SEED", DICE_SEED, 1);
    }
    test::PrivatePortDirectory ports;
    TemporaryDirectory data;
    TemporaryDirectory logs;
};

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        const Environment environment;
        std::vector<Turn> withClient;
        {
            test::ServerRun server(environment.logs.path());
            test::ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER VIEW"}, environment.logs.path() + "/rexx.txt");
            if (echo.wait() != 0)
                throw std::runtime_error("no echo: " + echo.errors());
            const auto display = std::getenv("DISPLAY") ? test::DesktopDriver::Display::INHERITED : test::DesktopDriver::Display::OWN;
            test::DesktopDriver client(environment.logs.path(), ZEL_GUI, display);
            std::printf("bench_robot_turn: Zel-GUI on %s, dice %s\n", client.display().c_str(), DICE_SEED);
            GameWatch watch(server.program(), client.clientPid());
            if (!startGame(client))
                throw std::runtime_error("the game did not start: " + client.errors());
            // The client starts its robot for the Axis as the game begins.
            for (const auto until = Clock::now() + 10s; Clock::now() < until; std::this_thread::sleep_for(10ms))
                if (const pid_t robot = client.childOfClient("Zel-Lua"); robot > 0) {
                    watch.watchRobot(robot);
                    break;
                }
            Human human(client, watch);
            if (!human.play(2))
                throw std::runtime_error("the Axis turns did not end: " + client.errors());
            watch.stop();
            withClient = axisTurns(watch, human.presses(), human.dumps());
            // The client and its robot are the players: every view goes to both.
            report("Zel-GUI", withClient, 2);
            reportAims(withClient);
        }
        // A robots-only turn is short, so that one game's figure swings with the machine: the
        // ratio takes the median of a few games.
        std::vector<std::vector<Turn>> games;
        for (int each = 0; each < ROBOTS_GAMES; ++each) {
            games.push_back(robotsOnlyTurns(environment.logs.path() + "/robots" + std::to_string(each)));
            report("robots", games.back(), 3);
        }
        for (size_t index = 0; index < withClient.size(); ++index) {
            std::vector<Clock::duration> walls;
            for (const auto& turns : games)
                if (index < turns.size())
                    walls.push_back(turns[index].wall);
            if (walls.empty())
                break;
            std::sort(walls.begin(), walls.end());
            std::printf("%-8s robot's turn with Zel-GUI %.2fx of the robots-only one's median\n",
                        nationName(withClient[index].nation),
                        secondsOf(withClient[index].wall - withClient[index].human) / secondsOf(walls[walls.size() / 2]));
        }
    } catch (const std::exception& failure) {
        std::printf("bench_robot_turn: %s\n", failure.what());
        return 1;
    }
    return 0;
}
