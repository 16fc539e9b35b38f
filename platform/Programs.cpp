/*
 * Programs are started with posix_spawn and collected after they end, without a blocking wait.
 * startProgram installs the SIGCHLD handler before it spawns and records the new pid in
 * s_children. When a child ends, the handler sets s_childEnded and wakes the wait; reapChildren
 * clears that flag and asks after the recorded pids. s_children has no lock, so startProgram and
 * reapChildren must not run at the same time.
 */
#include "Programs.h"

#include "Dos.h"
#include "Posix.h"
#include "WaitSources.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <system_error>

#include "platform/NoShell.h"

extern char** environ;

namespace platform {

namespace {

// Holds a pid from its successful spawn until reapChildren finds that it has ended.
std::vector<pid_t> s_children;
// Set by SIGCHLD: only then can a child of ours have ended, so that a wait asks for none before.
std::atomic<bool> s_childEnded{false};
// The signal handler stores to the flag, and only a lock-free atomic may be used there.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onChildEnded(int)
{
    s_childEnded.store(true);
    internal::wakeWait();
}

// SIGCHLD only notes the end and wakes the wait, which then collects the children that ended.
void installChildHandler()
{
    // The static runs this once; if sigaction fails and throws, it stays unset and the next start
    // tries again.
    static const bool installed = [] {
        // Creates the wake descriptor now, so that the handler never has to create it in signal
        // context.
        internal::wakeDescriptor();
        struct sigaction action = {};
        action.sa_handler = onChildEnded;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        if (::sigaction(SIGCHLD, &action, nullptr) != 0)
            throw std::system_error(errno, std::generic_category(), "sigaction");
        return true;
    }();
    (void)installed;
}

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&m_actions); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void redirect(int from, int to) { ::posix_spawn_file_actions_adddup2(&m_actions, from, to); }
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// The pointers borrow from path and arguments, so both must outlive the vector. The program sees
// its full path as argument 0.
std::vector<char*> argumentVector(const std::string& path, const std::vector<std::string>& arguments)
{
    std::vector<char*> vector;
    vector.push_back(const_cast<char*>(path.c_str()));
    for (const auto& argument : arguments)
        vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);
    return vector;
}

// Our environment with the entries given replacing those of the same name, ending in null.
std::vector<char*> environmentVector(const std::vector<std::string>& entries)
{
    std::vector<char*> vector;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view name(*entry, std::strcspn(*entry, "="));
        const bool replaced = std::any_of(entries.begin(), entries.end(), [&](const std::string& given) {
            // For the name PATH, "PATH=/x" matches, but "PATHS=/x" has 'S' at index 4 and does
            // not. The size test keeps that index in range.
            return given.size() > name.size() && given.compare(0, name.size(), name) == 0 && given[name.size()] == '=';
        });
        if (!replaced)
            vector.push_back(*entry);
    }
    for (const auto& entry : entries)
        vector.push_back(const_cast<char*>(entry.c_str()));
    vector.push_back(nullptr);
    return vector;
}

} // namespace

std::string programPath(const std::string& program)
{
    // "list" is taken from our own directory, while "bin/list" and "C:list" go through
    // absolutePath.
    if (program.find('/') == std::string::npos && program.find(':') == std::string::npos)
        return programDirectory() + "/" + program;
    return absolutePath(program);
}

pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   int input, int output, int error)
{
    return startProgram(program, arguments, {}, input, output, error);
}

pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int input, int output, int error)
{
    installChildHandler();
    const std::string path = programPath(program);
    SpawnActions actions;
    actions.redirect(input, 0);
    actions.redirect(output, 1);
    actions.redirect(error, 2);
    // Room is made before the spawn, so that push_back cannot throw and leave a running child
    // unrecorded.
    s_children.reserve(s_children.size() + 1);
    pid_t pid = -1;
    const int result = ::posix_spawn(&pid, path.c_str(), actions.get(), nullptr,
                                     argumentVector(path, arguments).data(),
                                     environmentVector(environment).data());
    if (result != 0) {
        // posix_spawn returns its error number instead of setting errno, which callers read.
        errno = result;
        return -1;
    }
    s_children.push_back(pid);
    return pid;
}

namespace internal {

void reapChildren()
{
    // Taken before the children are asked: one that ends meanwhile raises it again.
    if (!s_childEnded.exchange(false))
        return;
    // Several ends can merge into one SIGCHLD, so each recorded pid is asked. 0 means still
    // running and keeps the pid; the pid itself or -1 (no such child any more) drops it.
    std::erase_if(s_children, [](pid_t pid) {
        int status;
        return retryOnInterrupt([&] { return ::waitpid(pid, &status, WNOHANG); }) != 0;
    });
}

} // namespace internal

} // namespace platform
