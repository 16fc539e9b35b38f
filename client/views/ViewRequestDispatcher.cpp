/*
 * Routes a view document to the one application method that handles its number. The constructor
 * fills a map from number to member function pointer, and nothing changes that map afterwards.
 * dispatchDocument reads the envelope in the order it was written, "Type" and then "Id", drops
 * what is not for this table, and hands the same reader on to dispatch. The handler picks up the
 * reader where the envelope ended, so one reader must serve the whole document and not be replaced
 * on the way.
 */
#include "ViewRequestDispatcher.h"

#include "client/ClientApplication.h"
#include "client/requests/DocumentType.h"
#include "client/views/ViewRequest.h"
#include "foundation/xml/XmlReader.h"

namespace client {

// Stores a reference and member pointers but calls nothing on the application, so it can run while
// the application itself is still being constructed. A view kind missing from this list is dropped
// silently by dispatch, so a new number in ViewRequestId.h also needs a line here.
ViewRequestDispatcher::ViewRequestDispatcher(ClientApplication& application)
    : m_application(application)
{
    addHandler(ViewRequestId::REFRESH, &ClientApplication::handleRefresh);
    addHandler(ViewRequestId::STOP_PURCHASING, &ClientApplication::handleStopPurchasing);
    addHandler(ViewRequestId::UPDATE_TURN, &ClientApplication::handleUpdateTurn);
    addHandler(ViewRequestId::CLOSE_VIEW, &ClientApplication::handleCloseView);
    // The one number dispatchDocument refuses from the server; a document the client posts to
    // itself must carry Origin::CLIENT to get here, because the default origin is SERVER.
    addHandler(ViewRequestId::CHANGE_SCREEN_MODE, &ClientApplication::handleChangeScreenMode);
    addHandler(ViewRequestId::STOP_COMBAT_MOVEMENT, &ClientApplication::handleStopCombatMovement);
    addHandler(ViewRequestId::START_NON_COMBAT_MOVEMENT, &ClientApplication::handleStartNonCombatMovement);
    addHandler(ViewRequestId::STOP_NON_COMBAT_MOVEMENT, &ClientApplication::handleStopNonCombatMovement);
    addHandler(ViewRequestId::START_GAME, &ClientApplication::handleStartGame);
    addHandler(ViewRequestId::STOP_GAME, &ClientApplication::handleStopGame);
    addHandler(ViewRequestId::UPDATE_VIEW, &ClientApplication::handleUpdateView);
    addHandler(ViewRequestId::STOP_COMBAT, &ClientApplication::handleStopCombat);
    addHandler(ViewRequestId::REMOVE_UNIT_MOVE, &ClientApplication::handleRemoveUnitMove);
    addHandler(ViewRequestId::SHUTDOWN, &ClientApplication::handleShutdown);
    addHandler(ViewRequestId::STOP_LAND_BATTLE, &ClientApplication::handleStopLandBattle);
    addHandler(ViewRequestId::STOP_SEA_BATTLE, &ClientApplication::handleStopSeaBattle);
    addHandler(ViewRequestId::STOP_RAID_BATTLE, &ClientApplication::handleStopRaidBattle);
    addHandler(ViewRequestId::ADD_UNIT, &ClientApplication::handleAddUnit);
    addHandler(ViewRequestId::START_PURCHASING, &ClientApplication::handleStartPurchasing);
    addHandler(ViewRequestId::UPDATE_PURCHASED, &ClientApplication::handleUpdatePurchased);
    addHandler(ViewRequestId::START_LAND_BATTLE, &ClientApplication::handleStartLandBattle);
    // Attacker and defender updates are separate kinds; swapping the two pointers would still
    // compile, as all handlers share one signature.
    addHandler(ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER, &ClientApplication::handleUpdateLandBattleAttacker);
    addHandler(ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER, &ClientApplication::handleUpdateLandBattleDefender);
    addHandler(ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER, &ClientApplication::handleUpdateSeaBattleDefender);
    addHandler(ViewRequestId::UPDATE_DEPLOYED_UNITS, &ClientApplication::handleUpdateDeployedUnits);
    addHandler(ViewRequestId::START_UNIT_DEPLOYMENT, &ClientApplication::handleStartUnitDeployment);
    addHandler(ViewRequestId::UPDATE_RAID_BATTLE, &ClientApplication::handleUpdateRaidBattle);
    addHandler(ViewRequestId::UPDATE_DEPLOYABLE_UNITS, &ClientApplication::handleUpdateDeployableUnits);
    addHandler(ViewRequestId::UPDATE_UNIT, &ClientApplication::handleUpdateUnit);
    addHandler(ViewRequestId::REMOVE_UNIT, &ClientApplication::handleRemoveUnit);
    addHandler(ViewRequestId::STOP_UNIT_DEPLOYMENT, &ClientApplication::handleStopUnitDeployment);
    addHandler(ViewRequestId::UPDATE_NON_COMBAT_MOVE, &ClientApplication::handleUpdateNonCombatMove);
    addHandler(ViewRequestId::ADD_NON_COMBAT_MOVE, &ClientApplication::handleAddNonCombatMove);
    addHandler(ViewRequestId::ADD_COMBAT_MOVE, &ClientApplication::handleAddCombatMove);
    addHandler(ViewRequestId::START_SEA_BATTLE, &ClientApplication::handleStartSeaBattle);
    addHandler(ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER, &ClientApplication::handleUpdateSeaBattleAttacker);
    addHandler(ViewRequestId::UPDATE_COMBAT_MOVE, &ClientApplication::handleUpdateCombatMove);
    addHandler(ViewRequestId::START_COMBAT_MOVEMENT, &ClientApplication::handleStartCombatMovement);
    addHandler(ViewRequestId::UPDATE_COMBAT_MOVEMENT, &ClientApplication::handleUpdateCombatMovement);
    addHandler(ViewRequestId::OPEN_VIEW, &ClientApplication::handleOpenView);
    addHandler(ViewRequestId::UPDATE_TERRITORY, &ClientApplication::handleUpdateTerritory);
    addHandler(ViewRequestId::UPDATE_LAND_BATTLE, &ClientApplication::handleUpdateLandBattle);
    addHandler(ViewRequestId::UPDATE_SEA_BATTLE, &ClientApplication::handleUpdateSeaBattle);
    addHandler(ViewRequestId::START_RESEARCH, &ClientApplication::handleStartResearch);
    addHandler(ViewRequestId::UPDATE_RESEARCH, &ClientApplication::handleUpdateResearch);
    addHandler(ViewRequestId::STOP_RESEARCH, &ClientApplication::handleStopResearch);
    addHandler(ViewRequestId::NOTIFY_SUMMARY, &ClientApplication::handleNotifySummary);
    addHandler(ViewRequestId::UPDATE_NATION, &ClientApplication::handleUpdateNation);
    addHandler(ViewRequestId::ADD_CHAT_TEXT, &ClientApplication::handleAddChatText);
    addHandler(ViewRequestId::START_RAID_BATTLE, &ClientApplication::handleStartRaidBattle);
    addHandler(ViewRequestId::START_COMBAT, &ClientApplication::handleStartCombat);
    addHandler(ViewRequestId::UPDATE_COMBAT, &ClientApplication::handleUpdateCombat);
}

void ViewRequestDispatcher::addHandler(const ViewRequestId& id, Handler handler)
{
    // emplace leaves an existing entry as it is, where operator[] would replace it, so with two
    // lines for one number the earlier one stands.
    m_handlers.emplace(id, handler);
}

void ViewRequestDispatcher::dispatch(const ViewRequestId& id, XmlReader& reader) const
{
    // Looks up by value, so an id just read from a document finds the entry made from the
    // constant.
    const auto entry = m_handlers.find(id);
    if (entry != m_handlers.end())
        (m_application.*(entry->second))(reader);
}

void ViewRequestDispatcher::dispatchDocument(const XmlElement& document, Origin origin) const
{
    XmlReader reader(document);
    // The type is checked before "Id" is read, so a document of another family is left alone even
    // if it has no "Id".
    if (readDocumentType(reader) != ViewRequest::TYPE)
        return;
    ViewRequestId id;
    reader.read(id);
    // Checked here because dispatch is not told the origin. A server document with this number
    // ends quietly, with no exception and its body unread, while the same document from the client
    // goes on.
    if (origin == Origin::SERVER && id == ViewRequestId::CHANGE_SCREEN_MODE)
        return;
    dispatch(id, reader);
}

} // namespace client
