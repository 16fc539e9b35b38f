/*
 * Builds request documents, reads the answers by pattern rather than with an XML parser, and
 * drives the server and probe programs line by line. ProbeClient::ask writes one document and
 * sorts the lines that come back into views and the response, with isResponse and viewKind telling
 * them apart. The patterns expect neighbouring elements to touch, with no whitespace between them.
 */
#include "tests/e2e/E2eSupport.h"

#include <regex>

namespace test {

std::string requestDocument(const GameMasterRequestId& id, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Type>GameMasterRequest</Type><Id>" +
           std::to_string(id.value()) + "</Id>" + body + "</Zel>";
}

bool isResponse(const std::string& document)
{
    return document.find("<Zel><Type>GameMasterResponse</Type>") != std::string::npos;
}

bool isAccepted(const std::string& response)
{
    // The flag counts only right after the reason's closing tag, so a boolean elsewhere in the
    // response does not pass for acceptance.
    return response.find("</ReasonId><boolean>1</boolean>") != std::string::npos;
}

uint32_t reasonOf(const std::string& response)
{
    static const std::regex REASON("<ReasonId>([0-9]+)</ReasonId>");
    std::smatch match;
    // 0 stands for a response that carries no reason.
    return std::regex_search(response, match, REASON) ? static_cast<uint32_t>(std::stoul(match[1])) : 0;
}

// Tried at the document's start only: the echo of a whole game is read line by line as it comes.
std::optional<uint32_t> documentKind(const std::string& document, const std::string& type)
{
    static const std::regex KIND("<\\?xml[^>]*\\?><Zel><Type>([A-Za-z]+)</Type><Id>([0-9]+)</Id>");
    std::smatch match;
    if (!std::regex_search(document, match, KIND, std::regex_constants::match_continuous) || match[1] != type)
        return std::nullopt;
    return number(match[2]);
}

std::optional<uint32_t> viewKind(const std::string& document)
{
    return documentKind(document, "ViewRequest");
}

std::vector<uint32_t> viewKinds(const std::vector<std::string>& documents)
{
    std::vector<uint32_t> kinds;
    // A document that is no view keeps its place as 0, so the kinds line up with the documents.
    for (const std::string& document : documents)
        kinds.push_back(viewKind(document).value_or(0));
    return kinds;
}

// The match points into the text, so the caller must keep that string alive and unchanged while it
// uses the result.
std::optional<std::smatch> found(const std::string& text, const std::regex& pattern)
{
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        return std::nullopt;
    return match;
}

uint32_t number(const std::ssub_match& digits)
{
    return static_cast<uint32_t>(std::stoul(digits.str()));
}

std::string field(const char* name, uint32_t value)
{
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

ServerRun::ServerRun(const std::string& directory, const std::string& name)
    : m_program(ZEL_SERVER, {}, directory + "/" + name + "-errors.txt")
{
    // The pattern wants a space after the digits: "TCP port 4711 " gives 4711. Without such an
    // announcement m_tcpPort stays 0, which startServer reports as a failure.
    static const std::regex TCP("TCP port ([0-9]+) ");
    m_announcement = m_program.firstErrorLine().value_or("");
    std::smatch match;
    if (std::regex_search(m_announcement, match, TCP))
        m_tcpPort = static_cast<uint16_t>(std::stoul(match[1]));
}

namespace {

std::vector<std::string> probeArguments(Transport transport, uint16_t tcpPort)
{
    std::vector<std::string> arguments{"--timeout", std::to_string(ProbeClient::RESPONSE_TIMEOUT_MS)};
    if (transport == Transport::TCP)
        arguments.insert(arguments.end(), {"tcp", "127.0.0.1", std::to_string(tcpPort)});
    else
        arguments.insert(arguments.end(), {"port", "Zel-Server"});
    return arguments;
}

} // namespace

ProbeClient::ProbeClient(const std::string& directory, const std::string& name, Transport transport,
                         uint16_t tcpPort)
    : m_transport(transport), m_program(ZEL_PROBE, probeArguments(transport, tcpPort), directory + "/" + name + ".txt")
{
}

Exchange ProbeClient::ask(const std::string& document, std::chrono::milliseconds patience)
{
    Exchange exchange;
    if (!m_program.writeLine(document))
        return exchange;
    // The probe waits RESPONSE_TIMEOUT_MS for a response; what it prints after that is the next
    // exchange's.
    while (auto line = m_program.nextLine(patience)) {
        if (isResponse(*line)) {
            exchange.response = std::move(*line);
            break;
        }
        exchange.views.push_back(std::move(*line));
        // A line that is neither a response nor a view ends the exchange. It stays as the last
        // entry of the views, where kinds() shows it as 0, and the response stays none.
        if (!viewKind(exchange.views.back()))
            break;
    }
    return exchange;
}

std::vector<std::string> ProbeClient::finish()
{
    // Closing the input first tells the probe that no further document comes, so that its output
    // can end.
    m_program.closeInput();
    std::vector<std::string> lines;
    while (auto line = m_program.nextLine())
        lines.push_back(std::move(*line));
    return lines;
}

} // namespace test
