#pragma once

#include "client/BareResponse.h"
#include "client/ConnectResponse.h"
#include "client/GetPurchasedUnitsResponse.h"

namespace client {

// The responses of games, players, purchases and placement without a body, by response number.
using ShowSummaryResponse = BareResponse<6>;
using SurrenderResponse = BareResponse<17>;
using EndActionResponse = BareResponse<22>;
using NewGameResponse = BareResponse<23>;
using OpenGameResponse = BareResponse<24>;
using SaveGameResponse = BareResponse<25>;
using CloseGameResponse = BareResponse<26>;
using QuitGameResponse = BareResponse<27>;
using JoinGameResponse = BareResponse<46>;
using BuyUnitResponse = BareResponse<54>;
using SellUnitResponse = BareResponse<55>;
using DeployUnitResponse = BareResponse<56>;
using RecallUnitResponse = BareResponse<57>;
using LeaveGameResponse = BareResponse<62>;
using DisconnectResponse = BareResponse<64>;
using SetInvestmentResponse = BareResponse<69>;
using BroadcastChatResponse = BareResponse<72>;

} // namespace client
