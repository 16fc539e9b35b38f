#pragma once

// A scripted server for the robot: it takes the robot's connection, logs the body of every request
// it receives, one line each, and answers as its steps say. Documents as the server writes them.

#include "tests/support/PortServer.h"
#include "tests/support/ServerScript.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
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

// One step of the scripted server; false when the robot did not do what it expects.
using ServerStep = std::function<bool(PortServer&, const std::string& requestLog)>;

// The robot's next message is a request: its body goes to the log, one line each; the server
// takes it and sends the response of that number with what follows the response's "Id".
inline ServerStep answer(const std::string& id, const std::string& afterId = ACCEPTED)
{
    return [id, afterId](PortServer& server, const std::string& log) {
        platform::PortPacket message;
        if (!server.next(message) || message.command != platform::PORT_DATA_FOR_SERVER)
            return false;
        std::string document = server.document();
        const std::string head = XML_DECLARATION + "<Zel><Type>GameMasterRequest</Type>";
        if (document.rfind(head, 0) == 0)
            document = document.substr(head.size(), document.size() - head.size() - std::string("</Zel>").size());
        std::ofstream(log, std::ios::app) << document << "\n";
        return server.reply(message, 1)
            && server.sendData(XML_DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + id + "</Id>" + afterId
                               + "</Zel>")
            == 1;
    };
}
inline ServerStep sendView(const std::string& document)
{
    return [document](PortServer& server, const std::string&) { return server.sendData(document) == 1; };
}
// The robot leaves the port.
inline ServerStep portDisconnect()
{
    return [](PortServer& server, const std::string&) {
        platform::PortPacket message;
        return server.next(message) && message.command == platform::PORT_DISCONNECT && server.reply(message, 1);
    };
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
