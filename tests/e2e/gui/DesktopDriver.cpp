/*
 * Starts the GUI client, directly or under xvfb-run, and drives it from outside as a user would.
 * Input goes through separate xdotool runs on the client's display; the client's state comes back
 * over one Unix socket, where each command gets one answer. The constructor has to finish its
 * steps in order: settings and environment, the program, its process id from /proc, its display,
 * then the socket. The wait methods poll fresh dumps until something appears, and the click
 * methods turn the boxes in those dumps into pointer positions within the client's window. The
 * destructor takes everything down again, the client before its display.
 */
#include "tests/e2e/gui/DesktopDriver.h"

#include "tests/support/GuiCore.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* XVFB_RUN = "/usr/bin/xvfb-run";
// An absolute path, since runTool hands it to execve, which does not search PATH.
constexpr const char* XDOTOOL = "/usr/bin/xdotool";
// Room for two 800 x 600 screens side by side and a dialog beside them.
constexpr const char* XVFB_SCREEN = "-screen 0 1280x1024x24 -noreset";

// The environment with the entries ("NAME=value") set over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& entries)
{
    std::vector<std::string> result;
    for (char** each = environ; *each; ++each) {
        const std::string entry = *each;
        // The name keeps its "=", so that an own entry "DISPLAY=:5" replaces "DISPLAY=:0" but
        // leaves a longer name such as "DISPLAY_X=1" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& own : entries)
            replaced = replaced || own.rfind(name, 0) == 0;
        if (!replaced)
            result.push_back(entry);
    }
    result.insert(result.end(), entries.begin(), entries.end());
    return result;
}

// A file of /proc, whole; what was read before an error, since its process may end meanwhile
// (a stream throws from the read then).
std::string procFile(const std::string& path)
{
    // A file that can't be opened gives empty text, which the callers take as a process that has
    // gone.
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    return text;
}

// The process's state letter from /proc; none when it has gone.
std::optional<char> stateOf(pid_t pid)
{
    const std::string text = procFile("/proc/" + std::to_string(pid) + "/stat");
    // The line reads like "42 (name) S 1 ...". The name may itself hold spaces and parentheses, so
    // the last ")" ends it, and the state letter stands two characters further on.
    const auto end = text.rfind(')');
    if (end == std::string::npos || end + 2 >= text.size())
        return std::nullopt;
    return text[end + 2];
}

bool running(pid_t pid)
{
    // A zombie keeps its /proc entry until its parent reaps it, so it counts as ended here;
    // otherwise a wait for its end could last the whole patience.
    const auto state = stateOf(pid);
    return state && *state != 'Z' && *state != 'X';
}

// The child of parent whose command is name; -1 when none is.
pid_t childNamed(pid_t parent, const std::string& name)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string text = procFile(entry.path() / "stat");
        const auto open = text.find('('), close = text.rfind(')');
        // The whole name must match, and the kernel keeps only 15 characters of it in this file,
        // so callers cut longer names to 15 first.
        if (open == std::string::npos || close == std::string::npos || text.substr(open + 1, close - open - 1) != name)
            continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parentOf = 0;
        // After the name come the state and then the parent's id. A process that ended during the
        // scan gives empty text and was passed over above.
        if (rest >> state >> parentOf && parentOf == parent)
            return static_cast<pid_t>(std::stol(pid));
    }
    return -1;
}

// The value of the variable in the process's environment; empty when it has none.
std::string environmentOf(pid_t pid, const std::string& name)
{
    std::istringstream file(procFile("/proc/" + std::to_string(pid) + "/environ"));
    std::string entry;
    // The entries in environ are separated by zero bytes, not by line ends.
    while (std::getline(file, entry, '\0'))
        if (entry.rfind(name + "=", 0) == 0)
            return entry.substr(name.size() + 1);
    return {};
}

// Reads exactly count bytes, or what came before the deadline, the end or an error.
bool readAll(int fd, char* bytes, size_t count, Clock::time_point deadline)
{
    while (count > 0) {
        // The deadline covers the whole count: each poll gets only the time still left, so a slow
        // trickle of bytes can't extend it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&entry, 1, static_cast<int>(left)) <= 0)
            return false;
        const ssize_t got = ::read(fd, bytes, count);
        // A read of zero bytes means the other end closed. An interrupted read is no failure and
        // is tried again.
        if (got <= 0 && !(got < 0 && errno == EINTR))
            return false;
        if (got > 0) {
            bytes += got;
            count -= static_cast<size_t>(got);
        }
    }
    return true;
}

} // namespace

ToolRun runTool(const std::string& path, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, std::chrono::seconds limit)
{
    ToolRun run;
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return run;
    // All strings and pointer arrays are built before the fork, so the child only has to make
    // system calls. The pointers refer into path, arguments and entries, which must not change
    // until the exec.
    std::vector<std::string> entries = environmentWith(environment);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    // The death signal keeps a tool from outliving the test. Both pipe ends close at the exec, but
    // the copy dup2 makes on standard output stays open. Code 127 tells that the program could not
    // be run, as in a shell.
    if (pid == 0) {
        ::alarm(0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(output[1], STDOUT_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(output[1]);
    // This process has closed its write end by now; with it open, the loop below would never see
    // the end of the output.
    const auto deadline = Clock::now() + limit;
    char bytes[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{output[0], POLLIN, 0};
        if (left <= 0 || ::poll(&entry, 1, static_cast<int>(left)) <= 0)
            break;
        const ssize_t got = ::read(output[0], bytes, sizeof bytes);
        if (got <= 0 && !(got < 0 && errno == EINTR))
            break;
        if (got > 0)
            run.output.append(bytes, static_cast<size_t>(got));
    }
    ::close(output[0]);
    if (pid < 0)
        return run;
    int status = 0;
    // A tool that has closed its output may still be about to exit, so it is waited for. Past the
    // deadline it is killed first, so that the second waitpid comes back.
    if (::waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() >= deadline)
            ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    // A tool ended by a signal gets 128 plus the signal's number, as in a shell: SIGKILL, 9, gives
    // 137.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

DesktopDriver::DesktopDriver(const std::string& folder, const std::string& client, Display display,
                             const std::vector<std::string>& arguments)
    : m_folder(folder)
    , m_socketPath(folder + "/control")
    , m_displayKind(display)
{
    const std::string configuration = folder + "/config";
    std::filesystem::create_directories(configuration + "/zel");
    std::ofstream(configuration + "/zel/Zel.prefs", std::ios::binary)
        << preferencesText(WINDOW_800_600, 800, 600);
    // The client takes these from the test's environment when it starts.
    ::setenv("XDG_CONFIG_HOME", configuration.c_str(), 1);
    ::setenv("ZEL_GUI_CONTROL", m_socketPath.c_str(), 1);
    ::setenv("ZEL_SCALE", "1", 1);
    ::unsetenv("ZEL_DISPLAY");
    // The X and SDL libraries keep memory to the end: the client runs without leak detection.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // A copy, because the setenv below may invalidate what getenv returned; afterwards the pointer
    // only tells whether the variable was set at all.
    const std::string oldSanitizer = sanitizer ? sanitizer : "";
    ::setenv("ASAN_OPTIONS", (oldSanitizer.empty() ? "detect_leaks=0" : oldSanitizer + ":detect_leaks=0").c_str(), 1);
    // errors() reads the file back under this same name.
    const std::string errorFile = folder + "/errors.txt";
    if (display == Display::OWN) {
        // With -a xvfb-run looks for a free display number itself, so several drivers can run side
        // by side; the number is learned from the client later.
        std::vector<std::string> run{"-a", "-s", XVFB_SCREEN, client};
        run.insert(run.end(), arguments.begin(), arguments.end());
        m_run = std::make_unique<ProgramRun>(XVFB_RUN, run, errorFile);
    } else {
        m_run = std::make_unique<ProgramRun>(client, arguments, errorFile);
    }
    ::unsetenv("ZEL_GUI_CONTROL");
    ::unsetenv("XDG_CONFIG_HOME");
    // The client has been started with the changed value, so the earlier one returns, and programs
    // the test starts later don't inherit the change.
    if (sanitizer)
        ::setenv("ASAN_OPTIONS", oldSanitizer.c_str(), 1);
    else
        ::unsetenv("ASAN_OPTIONS");

    // One deadline for finding the process and for learning its display; connectControl sets
    // another of its own.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const std::string name = std::filesystem::path(client).filename();
    // A poll() of -1 means the program still runs. Once it has ended there is no client left to
    // find, and the loop stops early.
    while (m_client < 0 && Clock::now() < deadline && m_run->poll() == -1) {
        if (display == Display::OWN) {
            // Cut to the 15 characters the kernel keeps: "Zel-GUI" stays as it is, a name of 18
            // would lose its last three.
            m_client = childNamed(m_run->pid(), name.substr(0, 15));
            // Looked for after the client in the same pass, so the pass that finds the client
            // still tries for Xvfb too. If it isn't found, the id stays negative and stop ignores
            // it.
            if (m_xvfb < 0)
                m_xvfb = childNamed(m_run->pid(), "Xvfb");
        } else {
            m_client = m_run->pid();
        }
        if (m_client < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (m_client < 0)
        throw std::runtime_error("the client did not start: " + errors());
    if (display == Display::OWN) {
        // The client's environment holds the display xvfb-run chose; wait for it to show.
        while (m_display.empty() && Clock::now() < deadline && running(m_client)) {
            m_display = environmentOf(m_client, "DISPLAY");
            // xvfb-run protects its display with an authority file; xdotool needs the same file to
            // be let in.
            m_authority = environmentOf(m_client, "XAUTHORITY");
            if (m_display.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else {
        // Either variable may be unset, and a string must not be built from a null pointer.
        const char* own = std::getenv("DISPLAY");
        const char* authority = std::getenv("XAUTHORITY");
        m_display = own ? own : "";
        m_authority = authority ? authority : "";
    }
    connectControl();
}

DesktopDriver::~DesktopDriver()
{
    if (m_control >= 0)
        ::close(m_control);
    // A client that has already ended, for instance after waitForEnd, gets no signal, since stop
    // looks first whether it runs.
    stop(m_client, SIGINT, std::chrono::seconds(10));
    // xvfb-run ends its server once the client has gone; one that stays is stopped.
    for (int i = 0; i < 250 && m_run->poll() == -1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // By now xvfb-run has had up to 5 s (250 looks of 20 ms) to end Xvfb itself.
    stop(m_xvfb, SIGTERM, std::chrono::seconds(5));
    m_run.reset();
}

pid_t DesktopDriver::childOfClient(const std::string& name) const
{
    return m_client > 0 ? childNamed(m_client, name.substr(0, 15)) : -1;
}

std::string DesktopDriver::errors() const
{
    std::ifstream file(m_folder + "/errors.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Sends the signal, waits up to the patience and then kills. The id is passed by reference and set
// to -1, so a second call does nothing.
void DesktopDriver::stop(pid_t& pid, int signal, std::chrono::seconds patience)
{
    if (pid <= 0)
        return;
    if (running(pid)) {
        ::kill(pid, signal);
        const auto deadline = Clock::now() + patience;
        while (running(pid) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (running(pid))
            ::kill(pid, SIGKILL);
    }
    pid = -1;
}

void DesktopDriver::connectControl()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, which the zeroed address supplies: of the 108
    // bytes Linux gives, 107 can be used.
    if (m_socketPath.size() >= sizeof address.sun_path)
        throw std::runtime_error("the control socket's path is too long: " + m_socketPath);
    std::memcpy(address.sun_path, m_socketPath.c_str(), m_socketPath.size());
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline && running(m_client)) {
        // Connecting fails until the client listens on its socket, so each attempt starts with a
        // fresh one. The one that succeeds is kept in m_control and closed by the destructor.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            m_control = fd;
            return;
        }
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the client's control socket did not answer: " + errors());
}

// Sends one line and reads "ok ", a length and a line end, then that many bytes: "ok 1", a line
// end and "1" give "1". Each answer is read whole before the next command goes out, which keeps
// the two in step. A refusal, a timeout or a closed connection throws.
std::string DesktopDriver::control(const std::string& command, std::chrono::milliseconds patience)
{
    const std::string line = command + "\n";
    // MSG_NOSIGNAL turns a client that has gone into an error here, where SIGPIPE would end the
    // test program.
    if (::send(m_control, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the control socket does not take \"" + command + "\"");
    const auto deadline = Clock::now() + patience;
    std::string header;
    char c = 0;
    // Read byte by byte, so that nothing of the body is taken with the header. The limit of 256
    // stops an answer that has no line end.
    while (header.size() < 256 && readAll(m_control, &c, 1, deadline) && c != '\n')
        header += c;
    if (c != '\n')
        throw std::runtime_error("no answer to \"" + command + "\" in time: " + errors());
    if (header.rfind("ok ", 0) != 0)
        throw std::runtime_error("\"" + command + "\": " + header);
    std::string body(std::stoul(header.substr(3)), '\0');
    if (!readAll(m_control, body.data(), body.size(), deadline))
        throw std::runtime_error("the answer to \"" + command + "\" was cut short");
    return body;
}

std::string DesktopDriver::dump()
{
    return control("dump", std::chrono::seconds(20));
}

std::string DesktopDriver::windowDump()
{
    return control("windows", std::chrono::seconds(20));
}

std::vector<uint8_t> DesktopDriver::capture()
{
    const std::string png = control("capture", std::chrono::seconds(20));
    return {png.begin(), png.end()};
}

bool DesktopDriver::shown()
{
    return control("shown", std::chrono::seconds(20)) == "1";
}

void DesktopDriver::waitIdle(std::chrono::seconds patience)
{
    // The arrival of the answer is what counts and its text is dropped. A client that doesn't
    // answer within the patience makes control throw.
    control("idle", patience);
}

std::chrono::microseconds DesktopDriver::servedCpu()
{
    return std::chrono::microseconds(std::stoll(control("served", std::chrono::seconds(20))));
}

std::vector<std::chrono::microseconds> DesktopDriver::latencies()
{
    std::istringstream lines(control("latency", std::chrono::seconds(20)));
    std::vector<std::chrono::microseconds> times;
    long long value = 0;
    while (lines >> value)
        times.emplace_back(value);
    return times;
}

std::optional<DumpBox> DesktopDriver::waitForGadget(const std::string& title, const std::string& text,
                                                    std::chrono::seconds patience)
{
    const auto deadline = Clock::now() + patience;
    for (;;) {
        // The dump is examined before the deadline, so even a patience of zero gives one look.
        if (auto box = findInDump(dump(), title, text))
            return box;
        // With the client gone no later dump can succeed, so the wait ends early.
        if (Clock::now() >= deadline || !running(m_client))
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool DesktopDriver::waitForText(const std::string& text, std::chrono::seconds patience)
{
    const auto deadline = Clock::now() + patience;
    for (;;) {
        // Searches the raw dump across all windows, so the text may include the dump's own words
        // and quotes, such as item "New".
        if (dump().find(text) != std::string::npos)
            return true;
        if (Clock::now() >= deadline || !running(m_client))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool DesktopDriver::clickGadget(const std::string& title, const std::string& text)
{
    const auto box = waitForGadget(title, text);
    // The middle of the box, relative to the client's window: left 100 and width 61 give x 130.
    if (box)
        click(box->left + box->width / 2, box->top + box->height / 2);
    return box.has_value();
}

std::optional<MapThing> DesktopDriver::waitForMap(const std::function<std::optional<MapThing>(const MapDump&)>& find,
                                                  std::chrono::seconds patience)
{
    const auto deadline = Clock::now() + patience;
    for (;;) {
        // The function gets a new map dump in each pass and returns nothing to keep waiting.
        if (auto thing = find(mapDump()))
            return thing;
        if (Clock::now() >= deadline || !running(m_client))
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool DesktopDriver::clickTerritory(const std::string& name)
{
    return clickMapThing(waitForMapThing("territory", [&](const MapThing& t) { return t.name == name; }));
}

bool DesktopDriver::clickMarker(uint32_t unit)
{
    return clickMapThing(waitForMapThing("marker", [&](const MapThing& t) { return t.id == unit; }));
}

bool DesktopDriver::clickMapThing(const std::optional<MapThing>& thing)
{
    // A thing can be in the dump without a point to click; that counts as not clicked.
    if (!thing || !thing->at)
        return false;
    click(thing->at->x, thing->at->y);
    return true;
}

bool DesktopDriver::pickMenuItem(const std::string& menu, const std::string& item)
{
    // Works from a single dump without waiting for the menu, unlike clickGadget, so the menu must
    // be there already.
    std::istringstream lines(dump());
    std::string line;
    std::optional<DumpBox> title, entry;
    bool inMenu = false;
    const auto boxAfter = [](const std::string& line, size_t at) {
        DumpBox box;
        // Reads " 8,0 40x11" as left 8, top 0, width 40 and height 11; anything less than four
        // numbers gives no box.
        return std::sscanf(line.c_str() + at, " %d,%d %dx%d", &box.left, &box.top, &box.width, &box.height) == 4
                 ? std::optional(box)
                 : std::nullopt;
    };
    while (std::getline(lines, line) && !entry) {
        const std::string menuMark = "menu \"" + menu + "\"", itemMark = "item \"" + item + "\"";
        if (line.rfind("menu ", 0) == 0) {
            // Items belong to the last menu line before them, so an item of the same name in
            // another menu is passed over.
            inMenu = line.rfind(menuMark, 0) == 0;
            if (inMenu)
                title = boxAfter(line, menuMark.size());
        } else if (inMenu && line.rfind(itemMark, 0) == 0 && line.find(" disabled") == std::string::npos) {
            entry = boxAfter(line, itemMark.size());
        }
    }
    // A missing or disabled item is found out here, before anything was clicked, so no menu is
    // left open.
    if (!title || !entry)
        return false;
    // The first click opens the menu, and the client must have handled it before the second can
    // meet the item. The item's box comes from the dump made while the menu was still closed.
    click(title->left + title->width / 2, title->top + title->height / 2);
    waitIdle();
    click(entry->left + entry->width / 2, entry->top + entry->height / 2);
    return true;
}

ToolRun DesktopDriver::xdotool(const std::vector<std::string>& arguments)
{
    // Set over the test's own DISPLAY, so the input reaches this client's display.
    std::vector<std::string> environment{"DISPLAY=" + m_display};
    if (!m_authority.empty())
        environment.push_back("XAUTHORITY=" + m_authority);
    return runTool(XDOTOOL, arguments, environment);
}

const std::string& DesktopDriver::window()
{
    // A search fails when a window it looks at closes meanwhile, as the client's first windows
    // may: it is made again.
    for (int attempt = 0; attempt < 20 && m_window.empty(); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The pattern is anchored, so titles that only contain the word don't match. The first id
        // found is kept in m_window, and later calls skip the search.
        const ToolRun found = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Zel$"});
        m_window = found.output.substr(0, found.output.find('\n'));
    }
    if (m_window.empty())
        throw std::runtime_error("the client's window did not show on " + m_display);
    return m_window;
}

void DesktopDriver::click(int x, int y)
{
    // Moving and clicking go in one run, so no other input of this driver comes between. The
    // tool's result is not looked at: a failed click shows only in what the client does next.
    xdotool({"mousemove", "--window", window(), std::to_string(x), std::to_string(y), "click", "1"});
}

void DesktopDriver::press(int x, int y)
{
    // Leaves the button down after xdotool has ended; with moveTo and release this makes a drag.
    xdotool({"mousemove", "--window", window(), std::to_string(x), std::to_string(y), "mousedown", "1"});
}

void DesktopDriver::moveTo(int x, int y)
{
    xdotool({"mousemove", "--window", window(), std::to_string(x), std::to_string(y)});
}

void DesktopDriver::release()
{
    // Takes no position: the button comes up wherever the last move left the pointer.
    xdotool({"mouseup", "1"});
}

void DesktopDriver::type(const std::string& text)
{
    // Through the X test extension to the window under the pointer: the client ignores sent events.
    window();
    xdotool({"type", "--delay", "20", text});
}

void DesktopDriver::key(const std::string& keys)
{
    // Called only to wait until the window shows, so the keys don't go out before it can take
    // them.
    window();
    xdotool({"key", keys});
}

void DesktopDriver::retype(int erase, const std::string& text)
{
    std::vector<std::string> keys{"key", "End"};
    keys.insert(keys.end(), static_cast<size_t>(erase), "BackSpace");
    window();
    xdotool(keys);
    type(text);
}

std::optional<int> DesktopDriver::waitForEnd(std::chrono::seconds patience)
{
    const auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
        // This is the code of the program that was started; on an own display that is xvfb-run,
        // which passes on the code of its command.
        const int code = m_run->poll();
        if (code != -1)
            return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

} // namespace test
