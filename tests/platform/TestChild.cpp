// A small program that the tests start as a child:
//   write <count>          writes count bytes (byte i is i mod 251) to standard output at once
//   args <argument>...     writes each argument on a line of its own to standard output
//   stderr <text>          writes the text to standard error
//   sleep <ms> <text>      waits, then writes the text to standard output
// It exits with 0.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            std::exit(1);
        done += static_cast<size_t>(written);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string mode = argv[1];
    if (mode == "write" && argc == 3) {
        std::string bytes(std::strtoul(argv[2], nullptr, 10), '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 251);
        writeAll(1, bytes);
    } else if (mode == "args") {
        for (int i = 2; i < argc; ++i)
            writeAll(1, std::string(argv[i]) + "\n");
    } else if (mode == "stderr" && argc == 3) {
        writeAll(2, argv[2]);
    } else if (mode == "sleep" && argc == 4) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        writeAll(1, argv[3]);
    } else {
        return 2;
    }
    return 0;
}
