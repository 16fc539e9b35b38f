// Stands in for the robot program: writes its arguments, one a line, to the file named by its
// process id in the folder ZEL_TEST_ROBOT_RECORD names, then waits as a robot would. Asked to end
// (SIGTERM) it writes "<pid>.ended" there first; it ends by itself after a minute. A SIGTERM that
// comes before it is ready waits when the test started it with the signal blocked.

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string endedPath;

void ended(int)
{
    const int file = ::open(endedPath.c_str(), O_WRONLY | O_CREAT, 0600);
    if (file >= 0)
        ::close(file);
    ::_exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    const char* folder = std::getenv("ZEL_TEST_ROBOT_RECORD");
    if (!folder)
        return 2;
    const std::string record = std::string(folder) + "/" + std::to_string(::getpid());
    endedPath = record + ".ended";
    std::signal(SIGTERM, ended);
    {
        std::ofstream arguments(record + ".part", std::ios::binary);
        for (int i = 0; i < argc; ++i)
            arguments << (i == 0 ? std::string(argv[0]).substr(std::string(argv[0]).rfind('/') + 1) : argv[i]) << '\n';
    }
    // Whole or not at all for the test that reads it.
    if (std::rename((record + ".part").c_str(), record.c_str()) != 0)
        return 1;
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &terminate, nullptr);
    for (int second = 0; second < 60; ++second)
        ::sleep(1);
    return 0;
}
