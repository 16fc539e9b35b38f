/*
 * Runs a program as a child with pipes on its standard input and output and a file for its
 * standard error. The constructor starts the child and then a reader thread, which cuts the output
 * into lines and queues them under m_mutex; nextLine takes them from the front, woken through
 * m_arrived. Because the thread keeps draining the pipe, a child that prints much does not block
 * while the test is busy elsewhere. The destructor ends the child before joining the thread, since
 * the thread finishes when the output ends.
 */
#include "tests/support/ProgramRun.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/prctl.h>
#include <unistd.h>

namespace test {

namespace {

// In the forked child: only calls that are safe after a fork. The watchdog's alarm would
// outlive the exec, so it goes.
[[noreturn]] void execute(char* const* argv, int input, int output, const char* errorFile)
{
    ::alarm(0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // dup2 clears close-on-exec on the copies, so the program keeps its standard descriptors while
    // the originals close at the exec.
    const int errors = ::open(errorFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    ::execv(argv[0], argv);
    ::_exit(127);
}

} // namespace

ProgramRun::ProgramRun(const std::string& path, const std::vector<std::string>& arguments,
                       const std::string& errorFile)
    : m_errorFile(errorFile)
{
    // A program that has ended makes writes to its input fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        return;
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_child = std::make_unique<ChildProcess>([&]() -> int { execute(argv.data(), input[0], output[1], errorFile.c_str()); });
    ::close(input[0]);
    ::close(output[1]);
    // With the parent's copies of the child's ends closed, the child's exit can end the output,
    // and closing m_input can give the child end of file.
    m_input = input[1];
    m_reader = std::thread([this, fd = output[0]] { readOutput(fd); });
}

ProgramRun::~ProgramRun()
{
    closeInput();
    m_child.reset(); // SIGKILL when it still runs, then reaped; its output then ends
    if (m_reader.joinable())
        m_reader.join();
}

bool ProgramRun::writeLine(const std::string& line)
{
    const std::string text = line + "\n";
    size_t written = 0;
    // A pipe may take part of the text, so each pass goes on from written; a closed input, -1,
    // skips the loop and gives false.
    while (m_input >= 0 && written < text.size()) {
        const ssize_t count = ::write(m_input, text.data() + written, text.size() - written);
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return written == text.size();
}

void ProgramRun::closeInput()
{
    if (m_input >= 0)
        ::close(m_input);
    m_input = -1;
}

std::optional<std::string> ProgramRun::nextLine(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    // Lines queued before the output ended are still handed out; the end shows once the queue is
    // empty.
    m_arrived.wait_for(lock, patience, [this] { return !m_lines.empty() || m_outputEnded; });
    if (m_lines.empty())
        return std::nullopt;
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

std::string ProgramRun::errors() const
{
    std::ifstream file(m_errorFile, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::optional<std::string> ProgramRun::firstErrorLine()
{
    for (;;) {
        const std::string text = errors();
        if (const size_t end = text.find('\n'); end != std::string::npos)
            return text.substr(0, end);
        if (poll() >= 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ProgramRun::wait(rusage* usage)
{
    return m_child->wait(usage);
}

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

std::optional<double> cpuOfRun(ProgramRun& program)
{
    rusage usage{};
    if (program.wait(&usage) != 0)
        return std::nullopt;
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void ProgramRun::readOutput(int fd)
{
    std::string partial;
    char bytes[65536];
    ssize_t count;
    while ((count = ::read(fd, bytes, sizeof bytes)) > 0 || (count < 0 && errno == EINTR)) {
        if (count < 0)
            continue;
        partial.append(bytes, static_cast<size_t>(count));
        size_t end;
        std::lock_guard lock(m_mutex);
        // A read may stop in mid-line: "ab\ncd" queues "ab" and leaves "cd" for the next read to
        // complete.
        while ((end = partial.find('\n')) != std::string::npos) {
            m_lines.push_back(partial.substr(0, end));
            partial.erase(0, end + 1);
        }
        m_arrived.notify_all();
    }
    ::close(fd);
    // Set under the mutex, so that a waiter between its check and its sleep cannot miss the
    // wake-up.
    std::lock_guard lock(m_mutex);
    m_outputEnded = true;
    m_arrived.notify_all();
}

} // namespace test
