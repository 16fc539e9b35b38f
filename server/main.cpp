// Zel-Server: the game server. No arguments: it opens its ports, says on standard error where it
// can be reached, and serves its players until a local client quits it or Ctrl-C arrives.

#include "foundation/system/interface_not_found.h"
#include "foundation/system/library_not_found.h"
#include "foundation/net/socket_error.h"
#include "platform/PortDirectory.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "server/core/GameMaster.h"
#include "server/core/ProgramDice.h"
#include "server/core/ServerProcess.h"
#include "server/core/ServerProgram.h"
#include "server/core/duplicate_arexx_host.h"
#include "server/core/duplicate_port.h"
#include "server/rules/Dice.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

// What the program image says about itself.
[[gnu::used]] const char* const versionString = "$VER: Zel-Server 7.15 (15.12.2026)";
[[gnu::used]] const char* const stackCookie = "$STACK:65536\n";

namespace {

constexpr int FAILED = 20;
constexpr uint32_t SYSTEM_VERSION = 52;

void openLibraries(ServerProcess& process)
{
    const auto& intuition = process.openLibrary("intuition.library", SYSTEM_VERSION);
    process.openInterface(intuition);
    const auto& arexx = process.openLibrary("arexx.class", SYSTEM_VERSION);
    const auto& utility = process.openLibrary("utility.library", SYSTEM_VERSION);
    process.openInterface(arexx);
    process.openInterface(utility);
}

// The message of the start-up failure in flight.
std::string failureText()
{
    try {
        throw;
    } catch (const library_not_found& failure) {
        return failure.text();
    } catch (const interface_not_found& failure) {
        return failure.text();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (const duplicate_arexx_host& failure) {
        return "Can't create ARexx host " + failure.getName();
    } catch (const duplicate_port&) {
        return "Can't create server port";
    } catch (const socket_error& failure) {
        // The game's TCP port is taken, as by a server of another user.
        return "Can't listen on TCP port " + std::to_string(platform::tcpPort()) + ": "
             + platform::errorText(failure.getError());
    } catch (...) {
        return "Fatal internal error!";
    }
}

} // namespace

int main()
{
    int result = 0;
    try {
        ServerProcess& process = ServerProcess::instance();
        openLibraries(process);
        platform::portDirectory(); // one that is not private is told as such, before a port needs it
        GameMaster& gameMaster = createGameMaster(programDice(std::getenv("ZEL_DICE_SEED")));
        ServerProgram program(process, gameMaster);
        std::fprintf(stderr, "%s\n", program.whereReachable().c_str());
        gameMaster.run(process);
        process.deliverLastDocuments();
    } catch (...) {
        std::fprintf(stderr, "%s\n", failureText().c_str());
        result = FAILED;
    }
    destroyGameMaster();
    return result;
}
