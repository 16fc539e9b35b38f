// Zel-Lua: the robot player. Runs one Lua script, chosen by the user, against the game server.

#include "platform/DosError.h"
#include "robot/link/port_connect_failed.h"
#include "robot/script/Console.h"
#include "robot/script/LuaHost.h"
#include "robot/system/ArgParser.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// versionString below spells the same numbers out by hand, as 7.15, so both must change together.
constexpr uint32_t VERSION_MAJOR = 7;
constexpr uint32_t VERSION_MINOR = 15;

} // namespace

// What the program image says about itself.
[[gnu::used]] const char* const versionString = "$VER: Zel-Lua 7.15 (15.12.2026)";
[[gnu::used]] const char* const stackCookie = "$STACK:32768\n";

int main(int argc, char**)
{
    using robot::LuaHost;
    if (argc == 0)
        return 20; // not started from a shell
    // Only a terminal gets this greeting; a program that reads the output through a pipe is spared
    // it.
    if (::isatty(STDOUT_FILENO))
        robot::printLine("Lua client: release " + std::to_string(LuaHost::RELEASE_MAJOR) + "."
                         + std::to_string(LuaHost::RELEASE_MINOR) + ", version " + std::to_string(VERSION_MAJOR)
                         + "." + std::to_string(VERSION_MINOR));
    int result = 20;
    std::unique_ptr<LuaHost> host;
    try {
        robot::ArgParser parser("SCRIPT/A");
        // A nonzero value from parse ends the program at once and becomes its exit status; no host
        // exists yet.
        if (const int32_t failed = parser.parse()) {
            platform::printFault(platform::ioErr(), "Zel-Lua");
            return failed;
        }
        const std::string path = parser.getString("SCRIPT", std::string()).value_or(std::string());
        host = std::make_unique<LuaHost>();
        // Must come before run: the script's functions find their host through current() and fail
        // while it is null.
        LuaHost::setCurrent(host.get());
        result = host->run(path);
    } catch (const robot::port_connect_failed& failure) {
        // port_connect_failed does not derive from std::exception, so without its own handler it
        // would end as the fatal error below.
        robot::printErrorLine("Can't connect to server port " + failure.getName());
        result = 20;
    } catch (const std::exception& failure) {
        robot::printErrorLine(failure.what());
        result = 20;
    } catch (...) {
        robot::printErrorLine("Fatal internal error");
        result = 20;
    }
    // Destroys the host before the pointer to it is cleared, so current() is still set during the
    // destruction.
    host.reset();
    LuaHost::setCurrent(nullptr);
    return result;
}
