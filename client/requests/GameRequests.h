#pragma once

#include "client/BroadcastChatRequest.h"
#include "client/FieldRequest.h"
#include "client/JoinGameRequest.h"
#include "foundation/TerritoryId.h"
#include "foundation/UnitType.h"

#include <cstdint>
#include <string>

namespace client {

// The requests of games, players, purchases and placement, by number and body fields.
using ShowSummaryRequest = FieldRequest<6>;
using SurrenderRequest = FieldRequest<17>;
using EndActionRequest = FieldRequest<22>;
using NewGameRequest = FieldRequest<23>;
using OpenGameRequest = FieldRequest<24, std::string>;       // the file name
using SaveGameRequest = FieldRequest<25, std::string, bool>; // the file name, whether to overwrite
using CloseGameRequest = FieldRequest<26>;
using QuitGameRequest = FieldRequest<27>;
using GetPurchasedUnitsRequest = FieldRequest<31>;
using BuyUnitRequest = FieldRequest<53, UnitType, uint32_t>;
using SellUnitRequest = FieldRequest<54, UnitType, uint32_t>;
using DeployUnitRequest = FieldRequest<55, UnitType, uint32_t, TerritoryId>;
using RecallUnitRequest = FieldRequest<56, UnitType, uint32_t, TerritoryId>;
using LeaveGameRequest = FieldRequest<62>;
using ConnectRequest = FieldRequest<63, uint32_t, uint32_t>; // the protocol release, major and minor
using DisconnectRequest = FieldRequest<64>;
using SetInvestmentRequest = FieldRequest<68, uint32_t>;     // research attempts

} // namespace client
