#pragma once

// The host side of an ARexx port: a public port of the host's name that takes one command text
// per message, runs the command of that name from the host's table with its arguments read
// against the command's template, and replies with the result code. The sender's side is
// sendARexxCommand.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PortChannel;
class PublicPort;

struct ARexxMessage;

// One command of a host's table; a table ends with an all-zero record. While function runs,
// arguments holds one entry per template item: 0 for an item not given, 1 for a switch given,
// the address of the text or number otherwise.
struct ARexxCmd {
    const char* name;
    uint16_t id;
    void (*function)(ARexxCmd* command, ARexxMessage* message);
    const char* argumentTemplate;
    uint32_t flags;
    const intptr_t* arguments;
    int32_t result1;
    int32_t result2;
    const char* resultString;
};

// A received command as the host's function sees it.
struct ARexxMessage {
    std::string text;
    // What the host gave at creation.
    void* userData;
};

// Result codes of a command.
constexpr int32_t REXX_OK = 0;
// The arguments do not fit the command's template, or the message is broken.
constexpr int32_t REXX_ERROR = 10;
// The sender's failures: no live port of that name, no answer.
constexpr int32_t REXX_FATAL = 20;
// No command of that name.
constexpr int32_t REXX_UNKNOWN_COMMAND = 30;

// Why a port could not be made.
constexpr uint32_t AREXX_NO_MEMORY = 1;
constexpr uint32_t AREXX_PORT_EXISTS = 3;

class ARexxPort {
public:
    // The port of that name for the table (which must outlive it); null with error set to
    // AREXX_PORT_EXISTS when a live port has the name, AREXX_NO_MEMORY for every other failure.
    static std::unique_ptr<ARexxPort> create(const std::string& hostName, ARexxCmd* commands, void* userData,
                                             uint32_t& error);
    ~ARexxPort();
    ARexxPort(const ARexxPort&) = delete;
    ARexxPort& operator=(const ARexxPort&) = delete;

    // The one signal bit raised while a sender or a command waits.
    uint32_t getSignalMask() const noexcept { return uint32_t{1} << m_bit; }
    // Takes on waiting senders and runs one waiting command of each.
    void handleMessages();

private:
    ARexxPort(std::unique_ptr<PublicPort> port, int bit, ARexxCmd* commands, void* userData);
    int32_t run(const std::string& text);

    std::unique_ptr<PublicPort> m_port;
    int m_bit;
    ARexxCmd* m_commands;
    void* m_userData;
    std::vector<std::unique_ptr<PortChannel>> m_senders;
};

// Sends the command text to the host's port and waits for its result code; REXX_FATAL with a
// text in failure when there is no live port of that name or it does not answer.
int32_t sendARexxCommand(const std::string& hostName, const std::string& text, std::string& failure);

} // namespace platform
