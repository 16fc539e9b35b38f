#pragma once

// A scripted server for the robot: it takes the robot's connection, logs the body of every request
// it receives, one line each, and answers as its steps say. Documents as the server writes them.

#include "tests/support/PortServer.h"
#include "tests/support/ServerScript.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

inline const std::string XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
inline const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>";
inline const std::string REFUSED = "<ReasonId>1</ReasonId><boolean>0</boolean>";
inline const std::string CONNECTED
    = ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>N/A</string>";

// A line per value of a table, keys sorted, nested tables in braces: shows every key there is.
inline const std::string LUA_DUMP = R"(
function dump(v)
  if type(v) ~= "table" then return tostring(v) end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  local parts = {}
  for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. "=" .. dump(v[k]) end
  return "{" .. table.concat(parts, ",") .. "}"
end
)";

inline std::string viewDocument(const std::string& id, const std::string& body = "")
{
    return XML_DECLARATION + "<Zel><Type>ViewRequest</Type><Id>" + id + "</Id>" + body + "</Zel>";
}

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The lines of a log, without their line ends.
inline std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    const std::string text = readFile(path);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// One step of the scripted server; false when the robot did not do what it expects.
using ServerStep = std::function<bool(PortServer&, const std::string& requestLog)>;

// Takes the robot's next message, a request, and logs its body on a line of its own: the body,
// or none when the robot sent something else or has gone.
inline std::optional<std::string> takeRequest(PortServer& server, const std::string& log, platform::PortPacket& message)
{
    if (!server.next(message) || message.command != platform::PORT_DATA_FOR_SERVER)
        return std::nullopt;
    std::string document = server.document();
    const std::string head = XML_DECLARATION + "<Zel><Type>GameMasterRequest</Type>";
    if (document.rfind(head, 0) == 0)
        document = document.substr(head.size(), document.size() - head.size() - std::string("</Zel>").size());
    std::ofstream(log, std::ios::app) << document << "\n";
    return document;
}

// Answers the request with the response of that number and what follows the response's "Id".
inline bool respond(PortServer& server, const platform::PortPacket& message, const std::string& id,
                    const std::string& afterId)
{
    return server.reply(message, 1)
        && server.sendData(XML_DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + id + "</Id>" + afterId
                           + "</Zel>")
        == 1;
}

// The robot's next message is a request: its body goes to the log, one line each; the server
// takes it and sends the response of that number with what follows the response's "Id".
inline ServerStep answer(const std::string& id, const std::string& afterId = ACCEPTED)
{
    return [id, afterId](PortServer& server, const std::string& log) {
        platform::PortPacket message;
        return takeRequest(server, log, message) && respond(server, message, id, afterId);
    };
}

// A response: its number and what follows its "Id".
struct Response {
    std::string id;
    std::string afterId = ACCEPTED;
};

// The robot's requests, whatever they are, each logged and answered as the server function says,
// up to and including the first accepted one whose body starts with the given one.
inline ServerStep serveUntil(const std::string& last, std::function<Response(const std::string& body)> serve)
{
    return [last, serve](PortServer& server, const std::string& log) {
        for (;;) {
            platform::PortPacket message;
            const auto body = takeRequest(server, log, message);
            if (!body)
                return false;
            const Response response = serve(*body);
            if (!respond(server, message, response.id, response.afterId))
                return false;
            if (body->rfind(last, 0) == 0 && response.afterId.rfind(ACCEPTED, 0) == 0)
                return true;
        }
    };
}
inline ServerStep sendView(const std::string& document)
{
    return [document](PortServer& server, const std::string&) { return server.sendData(document) == 1; };
}
// The robot leaves the port.
inline ServerStep portDisconnect()
{
    return [](PortServer& server, const std::string&) { return server.answerDisconnect(); };
}
inline ServerStep clientGone()
{
    return [](PortServer& server, const std::string&) { return server.clientGone(); };
}

// A server that accepts the robot's connection and runs the steps: exit code 0 when all held,
// else the number of the first that failed.
class ScriptedServer {
public:
    ScriptedServer(const std::string& requestLog, std::vector<ServerStep> steps)
        : m_script("Zel-Server", [requestLog, steps](PortServer& server) {
            if (!server.acceptClient())
                return 100;
            for (size_t i = 0; i < steps.size(); ++i)
                if (!steps[i](server, requestLog))
                    return static_cast<int>(i + 1);
            return 0;
        })
    {
    }
    bool claimed() const { return m_script.claimed(); }
    int result() { return m_script.result(); }

private:
    ServerScript m_script;
};

} // namespace test
