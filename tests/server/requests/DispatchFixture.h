#pragma once

#include "tests/support/SeatedPlayer.h"
#include "server/requests/RequestDispatcher.h"
#include "tests/server/requests/RecordingGameMaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A dispatcher over a recording GameMaster and a connected player, fed whole documents.
class DispatchTest : public ::testing::Test {
protected:
    DispatchTest();

    // The request document: the envelope with that number, then the body.
    static std::string request(uint32_t id, const std::string& body);
    // The response document: the head with that number, ReasonId 1 and the flag, then the body.
    static std::string response(uint32_t id, bool accepted, const std::string& body);
    // The envelope only: the root and "Type".
    static std::string bareResponse();

    // The document handled as a player does: parsed, root, "Type" and "Id" read, dispatched and
    // the response formatted.
    std::string answer(const std::string& document) { return answer(document, player); }
    std::string answer(const std::string& document, GamePlayer& sender);

    RecordingGameMaster gameMaster;
    RequestDispatcher dispatcher{gameMaster};
    SeatedPlayer player{{}};
};
