#pragma once

#include "client/requests/BroadcastChatRequest.h"
#include "client/requests/FieldRequest.h"
#include "client/requests/JoinGameRequest.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>
#include <string>

namespace client {

// The requests of games, players, purchases and placement, by number and body fields.
using ShowSummaryRequest = FieldRequest<wire::message::SHOW_SUMMARY.request>;
using SurrenderRequest = FieldRequest<wire::message::SURRENDER.request>;
using EndActionRequest = FieldRequest<wire::message::END_ACTION.request>;
using NewGameRequest = FieldRequest<wire::message::NEW_GAME.request>;
using OpenGameRequest = FieldRequest<wire::message::OPEN_GAME.request, std::string>;       // the file name
using SaveGameRequest = FieldRequest<wire::message::SAVE_GAME.request, std::string, bool>; // the file name, whether to overwrite
using CloseGameRequest = FieldRequest<wire::message::CLOSE_GAME.request>;
using QuitGameRequest = FieldRequest<wire::message::QUIT_GAME.request>;
using GetPurchasedUnitsRequest = FieldRequest<wire::message::GET_PURCHASED_UNITS.request>;
using BuyUnitRequest = FieldRequest<wire::message::BUY_UNIT.request, UnitType, uint32_t>;
using SellUnitRequest = FieldRequest<wire::message::SELL_UNIT.request, UnitType, uint32_t>;
using DeployUnitRequest = FieldRequest<wire::message::DEPLOY_UNIT.request, UnitType, uint32_t, TerritoryId>;
using RecallUnitRequest = FieldRequest<wire::message::RECALL_UNIT.request, UnitType, uint32_t, TerritoryId>;
using LeaveGameRequest = FieldRequest<wire::message::LEAVE_GAME.request>;
using ConnectRequest = FieldRequest<wire::message::CONNECT.request, uint32_t, uint32_t>; // the protocol release, major and minor
using DisconnectRequest = FieldRequest<wire::message::DISCONNECT.request>;
using SetInvestmentRequest = FieldRequest<wire::message::SET_INVESTMENT.request, uint32_t>;     // research attempts

} // namespace client
