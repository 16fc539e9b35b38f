#pragma once

// The built Zel-Server and zel-probe clients of it, for tests that run the programs as users
// do: the server in a private port directory, on a free TCP port, saving into a folder of the
// test; each client a zel-probe over TCP or through the local port.

#include "tests/support/ProgramRun.h"
#include "tests/support/RequestBodies.h"

#include "server/requests/GameMasterRequestId.h"
#include "server/views/ViewRequestId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace test {

enum class Transport { TCP, PORT };

// A request document of that kind and body.
std::string requestDocument(const GameMasterRequestId& id, const std::string& body = "");

bool isResponse(const std::string& document);
bool isAccepted(const std::string& response);
uint32_t reasonOf(const std::string& response);
// The kind of a document of that type ("ViewRequest", "GameMasterRequest",
// "GameMasterResponse"); none for a document of another type.
std::optional<uint32_t> documentKind(const std::string& document, const std::string& type);
// The kind of a view document; none for any other document.
std::optional<uint32_t> viewKind(const std::string& document);
std::vector<uint32_t> viewKinds(const std::vector<std::string>& documents);

// The first match of the pattern in the text, or none.
std::optional<std::smatch> found(const std::string& text, const std::regex& pattern);
uint32_t number(const std::ssub_match& digits);
// An element of a request's body: <name>value</name>.
std::string field(const char* name, uint32_t value);

// What came back for one document: the views before the response, and the response.
struct Exchange {
    std::vector<std::string> views;
    std::optional<std::string> response;

    bool accepted() const { return response && isAccepted(*response); }
    std::vector<uint32_t> kinds() const { return viewKinds(views); }
};

// A running Zel-Server; stopped by its pid at the end unless it has ended.
class ServerRun {
public:
    // Starts it and reads its first line on standard error, which it writes into a file of
    // that name in the directory.
    explicit ServerRun(const std::string& directory, const std::string& name = "server");

    ProgramRun& program() { return m_program; }
    // The line on standard error saying where it can be reached; empty when it said none.
    const std::string& announcement() const { return m_announcement; }
    // Its TCP port as the announcement gives it; 0 for none.
    uint16_t tcpPort() const { return m_tcpPort; }

private:
    ProgramRun m_program;
    std::string m_announcement;
    uint16_t m_tcpPort = 0;
};

// One client of the server: a zel-probe fed one document at a time.
class ProbeClient {
public:
    // How long the probe waits for a response before it goes on without one.
    static constexpr uint32_t RESPONSE_TIMEOUT_MS = 1500;

    ProbeClient(const std::string& directory, const std::string& name, Transport transport, uint16_t tcpPort);

    ProgramRun& program() { return m_program; }
    Transport transport() const { return m_transport; }
    // Sends the document and reads until its response; without one (the probe gave up, or the
    // connection ended) the response is none.
    // patience: how long to wait for each line; a document that gets no answer while the
    // connection stays takes the probe's time-out before its next line could come.
    Exchange ask(const std::string& document, std::chrono::milliseconds patience = std::chrono::seconds(20));
    Exchange ask(const GameMasterRequestId& id, const std::string& body = "") { return ask(requestDocument(id, body)); }
    // Connects as a player; whether the server accepted.
    bool connect() { return ask(GameMasterRequestId::CONNECT, connectBody()).accepted(); }
    // The views that came since the last exchange: a request that changes nothing (a second
    // Connect) is answered after every view sent before it.
    std::vector<std::string> views() { return ask(GameMasterRequestId::CONNECT, connectBody()).views; }
    // The lines the probe printed until its output ended (its input is closed first).
    std::vector<std::string> finish();

private:
    Transport m_transport;
    ProgramRun m_program;
};

} // namespace test
