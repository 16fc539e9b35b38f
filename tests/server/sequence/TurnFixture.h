#pragma once

#include "server/model/GameModel.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "tests/server/rules/RulesFixture.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A view as its "Id" and body, without the declaration and the envelope.
std::string viewBody(const std::string& document);
// A view by the name of its kind, as far as the turn's first phases send them.
std::string viewName(const std::string& document);

// A new standard game, started, with one joined player that plays every nation and records its
// views; the rules over scripted dice, with the turn sequence in its start state.
class TurnTest : public ::testing::Test {
public:
    TurnTest();

    Nation* current() { return model.currentNation(); }
    // Gives the current nation exactly that treasury.
    void setTreasury(uint32_t treasury);

    // The views received since the last call: bodies, or kind names.
    std::vector<std::string> bodies();
    std::vector<std::string> names();

    // The actions of a player of the current nation; each returns its response.
    EndActionResponse endAction();
    SetInvestmentResponse setInvestment(uint32_t dice);
    BuyUnitResponse buyUnit(const UnitType& type, uint32_t count);
    SellUnitResponse sellUnit(const UnitType& type, uint32_t count);
    SaveGameResponse saveGame(const std::string& path, bool overwrite);

    GameModel model;
    ServerStandIn server;
    std::shared_ptr<RecordingPlayer> player = server.connect("player");
    GuiBridge bridge{server};
    ScriptedFaces faces;
    Dice dice{faces.generator()};
    SequencedReferee referee{dice, model, bridge};
};
