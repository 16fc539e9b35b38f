#pragma once

// What the script's functions share: their failure result, their text arguments and the one way
// they ask the server.

#include "client/requests/GameMasterRequest.h"
#include "client/requests/GameMasterResponse.h"
#include "robot/script/LuaHost.h"

#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>

namespace robot {

// nil and the text: the two results of every failure.
inline int failure(lua_State* state, const char* text)
{
    lua_pushnil(state);
    lua_pushstring(state, text);
    return 2;
}

// The text of a string or number argument; none when it has no text.
inline std::optional<std::string> toText(lua_State* state, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return text ? std::optional<std::string>(std::string(text, length)) : std::nullopt;
}

// Sends the request through the host; the response when it is of the kind asked and was
// accepted, else null.
template <typename Response>
std::unique_ptr<Response> ask(LuaHost& host, std::unique_ptr<client::GameMasterRequest> request)
{
    auto response = host.doRequest(std::move(request));
    if (!dynamic_cast<Response*>(response.get()) || !response->isAccepted())
        return nullptr;
    return std::unique_ptr<Response>(static_cast<Response*>(response.release()));
}

} // namespace robot
