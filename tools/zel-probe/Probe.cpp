/*
 * Runs a request and response exchange over a link from a single loop. Standard input is collected
 * in m_partial, cut into lines and queued in m_documents; the loop sends the front document only
 * while m_awaiting is empty. Sending sets m_awaiting to the current time, and a printed response
 * or the time-out clears it. m_result keeps the exit code, so one unanswered document still shows
 * at the end although later ones succeed.
 */
#include "tools/zel-probe/Probe.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "platform/Posix.h"
#include "platform/Wait.h"
#include "tools/zel-probe/ProbeLink.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr const char* RESPONSE_START = "<Zel><Type>GameMasterResponse</Type>";

bool isResponse(const std::string& document)
{
    return document.find(RESPONSE_START) != std::string::npos;
}

} // namespace

Probe::Probe(SystemProcess& process, const Options& options)
    : m_process(process), m_options(options), m_linkSignal(process.createSignal()),
      m_inputSignal(process.createSignal()), m_reading(options.fromStandardInput)
{
    if (m_reading)
        platform::bindDescriptor(STDIN_FILENO, m_inputSignal->getBit());
}

Probe::~Probe()
{
    platform::unbindDescriptor(STDIN_FILENO);
}

int Probe::run(ProbeLink& link)
{
    std::optional<Clock::time_point> lingerUntil;
    for (;;) {
        if (m_reading && platform::isReadable(STDIN_FILENO))
            readInput();
        // Arrivals are handled before the time-out test, so a response already waiting here still
        // counts even if the time has just run out.
        if (!printArrivals(link)) {
            // A closed connection is a normal end only when nothing is awaited, queued or still to
            // be read.
            if (m_awaiting || !inputEnded()) {
                note(m_awaiting ? "the connection ended before the response" : "the connection ended");
                return LOST;
            }
            return m_result;
        }
        if (m_awaiting && Clock::now() - *m_awaiting > m_options.responseTimeout) {
            note("no response within " + std::to_string(m_options.responseTimeout.count()) + " ms");
            m_awaiting.reset();
            m_result = UNANSWERED;
        }
        if (!m_awaiting && !m_documents.empty() && !sendNext(link))
            return LOST;
        if (!m_awaiting && inputEnded()) {
            // The linger time is fixed once, so further arrivals do not extend it; with a linger
            // of 0 the test below returns in the same pass.
            if (!lingerUntil)
                lingerUntil = Clock::now() + m_options.linger;
            if (Clock::now() >= *lingerUntil)
                return m_result;
        }
        m_process.wait();
    }
}

void Probe::readInput()
{
    char bytes[4096];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0) {
        m_reading = false;
        platform::unbindDescriptor(STDIN_FILENO);
        // Ends a last line that came without a line break; if nothing was left over, it only makes
        // an empty line, which takeLines drops.
        m_partial += '\n';
    } else {
        m_partial.append(bytes, static_cast<size_t>(count));
    }
    takeLines();
}

// One document per line; empty lines are passed over.
void Probe::takeLines()
{
    // Text after the last line break stays for the next read: "a\r\n\nb" queues "a" and keeps "b".
    size_t end;
    while ((end = m_partial.find('\n')) != std::string::npos) {
        std::string line = m_partial.substr(0, end);
        m_partial.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            m_documents.push_back(std::move(line));
    }
}

// False once the connection has ended; what came before the end is printed.
bool Probe::printArrivals(ProbeLink& link)
{
    while (const auto document = link.receive()) {
        std::fwrite(document->data(), 1, document->size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (isResponse(*document))
            m_awaiting.reset();
    }
    // Asked only after the link has been drained, so documents that came before the end are not
    // lost.
    return link.isOpen();
}

bool Probe::sendNext(ProbeLink& link)
{
    const std::string document = std::move(m_documents.front());
    // Removed before sending, so a refused document is not tried again and the next one gets its
    // turn.
    m_documents.pop_front();
    if (link.send(document)) {
        m_awaiting = Clock::now();
        return true;
    }
    if (!link.isOpen()) {
        note("the document could not be sent: the connection ended");
        return false;
    }
    note("the server did not take the document");
    m_result = UNANSWERED;
    return true;
}

void Probe::note(const std::string& text)
{
    std::fprintf(stderr, "zel-probe: %s\n", text.c_str());
}
