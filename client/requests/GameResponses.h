#pragma once

#include "client/requests/BareResponse.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/GetPurchasedUnitsResponse.h"
#include "foundation/wire/WireNumbers.h"

namespace client {

// The responses of games, players, purchases and placement without a body, by response number.
using ShowSummaryResponse = BareResponse<wire::message::SHOW_SUMMARY.response>;
using SurrenderResponse = BareResponse<wire::message::SURRENDER.response>;
using EndActionResponse = BareResponse<wire::message::END_ACTION.response>;
using NewGameResponse = BareResponse<wire::message::NEW_GAME.response>;
using OpenGameResponse = BareResponse<wire::message::OPEN_GAME.response>;
using SaveGameResponse = BareResponse<wire::message::SAVE_GAME.response>;
using CloseGameResponse = BareResponse<wire::message::CLOSE_GAME.response>;
using QuitGameResponse = BareResponse<wire::message::QUIT_GAME.response>;
using JoinGameResponse = BareResponse<wire::message::JOIN_GAME.response>;
using BuyUnitResponse = BareResponse<wire::message::BUY_UNIT.response>;
using SellUnitResponse = BareResponse<wire::message::SELL_UNIT.response>;
using DeployUnitResponse = BareResponse<wire::message::DEPLOY_UNIT.response>;
using RecallUnitResponse = BareResponse<wire::message::RECALL_UNIT.response>;
using LeaveGameResponse = BareResponse<wire::message::LEAVE_GAME.response>;
using DisconnectResponse = BareResponse<wire::message::DISCONNECT.response>;
using SetInvestmentResponse = BareResponse<wire::message::SET_INVESTMENT.response>;
using BroadcastChatResponse = BareResponse<wire::message::BROADCAST_CHAT.response>;

} // namespace client
