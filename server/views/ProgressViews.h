#pragma once

#include "foundation/ids/ActionId.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TeamId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/VerdictId.h"
#include "server/views/TechnologyList.h"
#include "server/views/ViewFields.h"

#include <cstdint>
#include <string>

// How the game as a whole moves on: whose turn and phase it is, what changed on the board, the
// end of the game, the map's scroll position and the chat.

// The phase now played and the nation whose turn it is.
class UpdateTurnRequest : public ViewKind<ViewRequestId::UPDATE_TURN, ActionId, NationId> {
public:
    using ViewKind::ViewKind;
};

// The winning team and how it won.
class StopGameRequest : public ViewKind<ViewRequestId::STOP_GAME, TeamId, VerdictId> {
public:
    using ViewKind::ViewKind;
};

// The map's scroll position (the first two) and zoom (the third), as a player asked.
class UpdateViewRequest : public ViewKind<ViewRequestId::UPDATE_VIEW, int32_t, int32_t, int32_t> {
public:
    using ViewKind::ViewKind;
};

// A territory with its type and current owner.
class UpdateTerritoryRequest : public ViewKind<ViewRequestId::UPDATE_TERRITORY, TerritoryId, TerritoryType, NationId> {
public:
    using ViewKind::ViewKind;
};

// A nation's treasury, production and technologies (the list left out while it has none).
class UpdateNationRequest
    : public ViewKind<ViewRequestId::UPDATE_NATION, NationId, uint32_t, uint32_t, TechnologyList> {
public:
    UpdateNationRequest(const NationId& nation, uint32_t treasury, uint32_t production)
        : ViewKind(nation, treasury, production, TechnologyList())
    {
    }
    void addTechnology(const TechnologyId& technology) { field<TechnologyList>().add(technology); }
};

// A chat text as a player sent it; the document escapes whatever markup it holds.
class AddChatTextRequest : public ViewKind<ViewRequestId::ADD_CHAT_TEXT, std::string> {
public:
    explicit AddChatTextRequest(std::string text) : ViewKind(std::move(text)) {}
};
