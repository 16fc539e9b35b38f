// zel-probe: talks to a running Zel-Server as a client would, for tests and for debugging one.
//   zel-probe [--timeout MS] [--linger MS] tcp ADDRESS PORT [FILE...]
//   zel-probe [--timeout MS] [--linger MS] port NAME [FILE...]
// Each FILE holds one document; without files, standard input holds one document per line.
// Every document the server sends is printed on standard output, one line each, in arrival
// order; notes go to standard error. Exit codes: 0 all answered, 5 a document was not answered
// in time or not taken, 10 bad usage or an unreadable file, 20 no connection or it was lost.

#include "foundation/system/SystemProcess.h"
#include "tools/zel-probe/PortProbeLink.h"
#include "tools/zel-probe/Probe.h"
#include "tools/zel-probe/TcpProbeLink.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int USAGE = 10;
// How often the wait looks at the clock for the time-outs.
constexpr std::chrono::milliseconds TICK{50};

constexpr const char* USAGE_TEXT =
    "Usage: zel-probe [--timeout MS] [--linger MS] tcp ADDRESS PORT [FILE...]\n"
    "       zel-probe [--timeout MS] [--linger MS] port NAME [FILE...]\n"
    "Sends each FILE (one document each), or each line of standard input, as a request and\n"
    "prints every document received, one line each.\n";

std::optional<uint32_t> number(const std::string& text, uint32_t largest)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > largest)
        return std::nullopt;
    return value;
}

// A file's document: its bytes without a final line break.
std::optional<std::string> readDocument(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    while (!document.empty() && (document.back() == '\n' || document.back() == '\r'))
        document.pop_back();
    return document;
}

struct Command {
    Probe::Options options;
    std::string transport;
    std::string address;
    uint16_t port = 0;
    std::vector<std::string> files;
};

int usage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zel-probe: %s\n", problem.c_str());
    std::fputs(USAGE_TEXT, stderr);
    return USAGE;
}

// Fills the command; an exit code when the arguments are not usable.
std::optional<int> parse(const std::vector<std::string>& arguments, Command& command)
{
    size_t at = 0;
    while (at < arguments.size() && arguments[at].starts_with("--")) {
        const std::string& option = arguments[at];
        if (option == "--help")
            return usage("");
        const auto value = at + 1 < arguments.size() ? number(arguments[at + 1], 3600000) : std::nullopt;
        if ((option != "--timeout" && option != "--linger") || !value)
            return usage("bad option " + option);
        (option == "--timeout" ? command.options.responseTimeout : command.options.linger) =
            std::chrono::milliseconds(*value);
        at += 2;
    }
    if (at >= arguments.size())
        return usage("no transport given");
    command.transport = arguments[at++];
    const size_t operands = command.transport == "tcp" ? 2 : command.transport == "port" ? 1 : 0;
    if (operands == 0)
        return usage("unknown transport " + command.transport + " (tcp or port)");
    if (arguments.size() < at + operands)
        return usage("too few arguments for " + command.transport);
    command.address = arguments[at++];
    if (operands == 2) {
        const auto port = number(arguments[at++], 65535);
        if (!port || *port == 0)
            return usage("bad TCP port " + arguments[at - 1]);
        command.port = static_cast<uint16_t>(*port);
    }
    command.files.assign(arguments.begin() + static_cast<std::ptrdiff_t>(at), arguments.end());
    command.options.fromStandardInput = command.files.empty();
    return std::nullopt;
}

int probe(const Command& command)
{
    SystemProcess process(TICK);
    Probe probe(process, command.options);
    for (const std::string& path : command.files) {
        auto document = readDocument(path);
        if (!document) {
            std::fprintf(stderr, "zel-probe: can't read %s\n", path.c_str());
            return USAGE;
        }
        probe.queue(std::move(*document));
    }
    std::unique_ptr<ProbeLink> link;
    if (command.transport == "tcp")
        link = std::make_unique<TcpProbeLink>(command.address, command.port, *probe.linkSignal());
    else
        link = std::make_unique<PortProbeLink>(command.address, probe.linkSignal());
    if (!link->isOpen()) {
        std::fprintf(stderr, "zel-probe: can't connect to %s%s\n", command.address.c_str(),
                     command.transport == "tcp" ? (" port " + std::to_string(command.port)).c_str() : "");
        return Probe::LOST;
    }
    return probe.run(*link);
}

} // namespace

int main(int argc, char** argv)
{
    Command command;
    if (const auto failed = parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), command))
        return *failed;
    try {
        return probe(command);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zel-probe: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "zel-probe: failed\n");
    }
    return Probe::LOST;
}
