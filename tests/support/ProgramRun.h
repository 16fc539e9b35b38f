#pragma once

// A built program of the project run as a child for a test: its standard input a pipe the test
// writes, its standard output read line by line as it comes, its standard error kept in a file.
// The child dies with the test process (also when a watchdog ends it) and is stopped by its pid
// when the test is done.

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {

class ProgramRun {
public:
    // Starts path with the arguments; errorFile receives its standard error.
    ProgramRun(const std::string& path, const std::vector<std::string>& arguments, const std::string& errorFile);
    // Closes its input, stops it when it still runs (SIGKILL) and reaps it.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    pid_t pid() const { return m_child->pid(); }
    // Writes the text and a line feed to its input; false when it reads no more.
    bool writeLine(const std::string& line);
    void closeInput();
    // The next line of its output, waiting at most patience; none at the end of its output or
    // when nothing came in time.
    std::optional<std::string> nextLine(std::chrono::milliseconds patience = std::chrono::seconds(20));
    // Everything written to its standard error so far.
    std::string errors() const;
    // The first line of its standard error, waiting until there is one or it has ended.
    std::optional<std::string> firstErrorLine();
    // Waits for its end: the exit code, 128 + signal when a signal ended it. usage, when given,
    // receives the resources it used.
    int wait(rusage* usage = nullptr);
    // The exit code once it has ended, -1 while it runs.
    int poll() { return m_child->poll(); }

private:
    void readOutput(int fd);

    std::string m_errorFile;
    int m_input = -1;
    std::unique_ptr<ChildProcess> m_child;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::string> m_lines;
    bool m_outputEnded = false;
};

// A time as seconds.
double seconds(const timeval& time);
// Waits for the program's end: the CPU seconds it used, or none when it failed.
std::optional<double> cpuOfRun(ProgramRun& program);

} // namespace test
