#pragma once

// What the script's functions share: their failure result and the one way they ask the server.

#include "client/GameMasterRequest.h"
#include "client/GameMasterResponse.h"
#include "robot/script/LuaHost.h"

#include <lua.hpp>
#include <memory>

namespace robot {

// nil and the text: the two results of every failure.
inline int failure(lua_State* state, const char* text)
{
    lua_pushnil(state);
    lua_pushstring(state, text);
    return 2;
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
