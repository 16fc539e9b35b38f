/*
 * Hosts a named public port and runs the text commands that arrive on it. The port's descriptor
 * and the descriptors of accepted senders share one signal bit, so the owner waits on that bit and
 * then calls handleMessages. That call accepts senders, reads at most one message from each,
 * passes its text to run and sends the result code back in the same packet. sendARexxCommand is
 * the opposite end: it connects, sends one text and blocks until the reply comes or the channel
 * fails.
 */
#include "ARexxPort.h"

#include "DebugOutput.h"
#include "PortChannel.h"
#include "PortPacket.h"
#include "PublicPort.h"
#include "ReadArgs.h"
#include "Signals.h"
#include "Wait.h"

#include <stdexcept>
#include <system_error>
#include <variant>

namespace platform {

namespace {

// A command text is short; a longer message is refused.
constexpr uint32_t COMMAND_LIMIT = 1024;
// Counts senders held at the same time; those beyond it are still accepted, so that they do not
// stay waiting at the port.
constexpr size_t SENDER_LIMIT = 64;
// A sender that has not read its replies for this long is let go.
constexpr std::chrono::seconds DRAIN_DEADLINE{10};

// Sends what the sender's socket takes of its replies; false when it has gone or not read them
// in time.
bool drains(PortChannel& sender)
{
    const bool flushed = sender.flush();
    const auto since = sender.queuedSince();
    // The deadline applies only while the channel reports a queued-since time; without one, a
    // successful flush is enough.
    return flushed && !(since && PortChannel::Clock::now() - *since >= DRAIN_DEADLINE);
}
// Stands in the packet's pointer field, where the host merely tests for non-zero.
constexpr uint32_t TEXT_FOLLOWS = 1;

// Texts and numbers are passed by address into the slot, so the slots must outlive the command's
// function. A given number 0 still yields a non-null address and so differs from an item not
// given, while a switch holding false yields 0 as well.
intptr_t argumentEntry(const ArgSlot& slot)
{
    if (const auto* text = std::get_if<std::string>(&slot))
        return reinterpret_cast<intptr_t>(text->c_str());
    if (const auto* number = std::get_if<int32_t>(&slot))
        return reinterpret_cast<intptr_t>(number);
    if (const auto* given = std::get_if<bool>(&slot))
        return *given ? 1 : 0;
    return 0;
}

} // namespace

std::unique_ptr<ARexxPort> ARexxPort::create(const std::string& hostName, ARexxCmd* commands, void* userData,
                                             uint32_t& error)
{
    // Set before anything can fail, so that the early returns below need no code of their own,
    // except for a name already taken.
    error = AREXX_NO_MEMORY;
    std::unique_ptr<PublicPort> port;
    try {
        port = PublicPort::claim(hostName);
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
    if (!port) {
        error = AREXX_PORT_EXISTS;
        return nullptr;
    }
    const int bit = allocSignal();
    // Leaving here destroys the claimed port along with the local pointer.
    if (bit < 0)
        return nullptr;
    error = 0;
    return std::unique_ptr<ARexxPort>(new ARexxPort(std::move(port), bit, commands, userData));
}

ARexxPort::ARexxPort(std::unique_ptr<PublicPort> port, int bit, ARexxCmd* commands, void* userData)
    : m_port(std::move(port))
    , m_bit(bit)
    , m_commands(commands)
    , m_userData(userData)
{
    // A new sender raises the same bit as a message from a known one, which is why handleMessages
    // looks for both.
    bindDescriptor(m_port->getDescriptor(), m_bit);
}

ARexxPort::~ARexxPort()
{
    // The port and the senders let go of the bit before it is freed, since a freed bit may be
    // handed out again. The port itself is destroyed after this body, so its descriptor is still
    // valid here.
    unbindDescriptor(m_port->getDescriptor());
    m_senders.clear();
    freeSignal(m_bit);
}

void ARexxPort::handleMessages()
{
    try {
        while (auto sender = m_port->accept()) {
            if (m_senders.size() >= SENDER_LIMIT)
                continue; // refused: closed at once
            sender->queueSends(); // a sender that does not read its replies holds up nobody
            sender->bindSignal(m_bit);
            m_senders.push_back(std::move(sender));
        }
    } catch (const std::system_error& failure) {
        // A failed accept ends just the accepting; senders already held are served below.
        debugPrint(std::string("ARexx host: accept failed: ") + failure.what());
    }
    for (const auto& sender : m_senders) {
        if (!drains(*sender)) {
            // Closing merely marks the sender here; it is erased after the loop, as erasing now
            // would invalidate the iteration.
            sender->close();
            continue;
        }
        PortPacket message;
        if (sender->receive(message, false) != PortChannel::Received::PACKET || message.kind != PORT_MESSAGE)
            continue;
        //   command: data (4), pointer non-zero, value = the text's length, the text follows
        const bool whole = message.hasFields && message.command == PORT_DATA_FOR_SERVER && message.pointer != 0
            && message.value == sender->getDocumentSize() && message.value <= COMMAND_LIMIT;
        // A broken message is answered too, with REXX_ERROR, so that its sender does not wait in
        // vain. The document is read only once its length has been checked: for the text "QUIT",
        // value and document size must both be 4.
        message.result = static_cast<uint32_t>(
            whole ? run(std::string(reinterpret_cast<const char*>(sender->getDocument()), message.value)) : REXX_ERROR);
        message.kind = PORT_REPLY;
        sender->send(message);
    }
    std::erase_if(m_senders, [](const auto& sender) { return !sender->isOpen(); });
}

// Finds the command by its name (in any case), reads its arguments and calls its function.
int32_t ARexxPort::run(const std::string& text)
{
    std::vector<std::string> words = splitArguments(text);
    if (words.empty())
        return REXX_UNKNOWN_COMMAND;
    // The walk stops at the record with a null name, so a table without that end record would be
    // read past its end.
    ARexxCmd* command = m_commands;
    while (command->name && !sameOptionName(command->name, words.front()))
        ++command;
    if (!command->name)
        return REXX_UNKNOWN_COMMAND;
    // The template describes the arguments alone, so the command's name goes first; the function
    // still gets the whole text in its message.
    words.erase(words.begin());
    const auto slots = readArgs(command->argumentTemplate ? command->argumentTemplate : "", words);
    if (!slots)
        return REXX_ERROR;
    std::vector<intptr_t> arguments;
    for (const ArgSlot& slot : *slots)
        arguments.push_back(argumentEntry(slot));
    // The entries point into slots and arguments, both local to this call. The function must copy
    // what it wants to keep, and the pointer is cleared afterwards.
    command->arguments = arguments.data();
    ARexxMessage message{text, m_userData};
    command->function(command, &message);
    command->arguments = nullptr;
    return command->result1;
}

int32_t sendARexxCommand(const std::string& hostName, const std::string& text, std::string& failure)
{
    std::unique_ptr<PortChannel> channel;
    try {
        channel = PortChannel::connect(hostName);
    } catch (const std::exception&) {
    }
    // A thrown error and a null channel end alike, as a missing port.
    if (!channel) {
        failure = "no port named " + hostName;
        return REXX_FATAL;
    }
    const auto size = static_cast<uint32_t>(text.size());
    const PortPacket message{PORT_MESSAGE, PORT_DATA_FOR_SERVER, 0, TEXT_FOLLOWS, size, true};
    PortPacket answer;
    // The flag does not change inside the loop: packets of other kinds are skipped until a reply
    // arrives or receiving fails.
    for (bool sent = channel->send(message, text.data(), size); sent;) {
        if (channel->receive(answer, true) != PortChannel::Received::PACKET)
            break;
        if (answer.kind == PORT_REPLY)
            return static_cast<int32_t>(answer.result);
    }
    failure = hostName + " did not answer";
    return REXX_FATAL;
}

} // namespace platform
