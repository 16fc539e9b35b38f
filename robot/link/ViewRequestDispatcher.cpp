/*
 * Routes a view document by its number to the matching ViewHost method. The constructor fills a
 * table from view numbers to member functions, each a template instance fixed to one view type and
 * one host method. dispatch() looks the number up and calls the instance, which builds the view on
 * the stack, reads it where its body matters, and passes it to the host. All of this runs inside
 * the caller's dispatch() call, so an exception from the reading reaches that caller.
 */
#include "ViewRequestDispatcher.h"

#include "client/views/CloseViewRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/ShutdownRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "foundation/xml/XmlReader.h"
#include "robot/link/ViewHost.h"

namespace robot {

using namespace client;

// Stores the host without calling it, so no view can reach it before dispatch() runs.
ViewRequestDispatcher::ViewRequestDispatcher(ViewHost* host)
    : m_host(host)
{
    using D = ViewRequestDispatcher;
    using H = ViewHost;
    // For example, UPDATE_TURN finds invoke with UpdateTurnRequest, which reads that view and then
    // calls onUpdateTurn() on the host.
    addInvoker(ViewRequestId::UPDATE_TURN, &D::invoke<UpdateTurnRequest, &H::onUpdateTurn>);
    // Registered with announce, as are SHUTDOWN and OPEN_VIEW: the host learns that the view came,
    // but not what its document held.
    addInvoker(ViewRequestId::CLOSE_VIEW, &D::announce<CloseViewRequest, &H::onCloseView>);
    addInvoker(ViewRequestId::SHUTDOWN, &D::announce<ShutdownRequest, &H::onShutdownRequest>);
    addInvoker(ViewRequestId::STOP_LAND_BATTLE, &D::invoke<StopLandBattleRequest, &H::onStopLandBattle>);
    addInvoker(ViewRequestId::STOP_SEA_BATTLE, &D::invoke<StopSeaBattleRequest, &H::onStopSeaBattle>);
    addInvoker(ViewRequestId::START_LAND_BATTLE, &D::invoke<StartLandBattleRequest, &H::onStartLandBattle>);
    addInvoker(ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER,
               &D::invoke<UpdateLandBattleAttackerRequest, &H::onUpdateLandBattleAttacker>);
    addInvoker(ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER,
               &D::invoke<UpdateLandBattleDefenderRequest, &H::onUpdateLandBattleDefender>);
    addInvoker(ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER,
               &D::invoke<UpdateSeaBattleDefenderRequest, &H::onUpdateSeaBattleDefender>);
    addInvoker(ViewRequestId::START_SEA_BATTLE, &D::invoke<StartSeaBattleRequest, &H::onStartSeaBattle>);
    addInvoker(ViewRequestId::OPEN_VIEW, &D::announce<OpenViewRequest, &H::onOpenView>);
    addInvoker(ViewRequestId::UPDATE_LAND_BATTLE, &D::invoke<UpdateLandBattleRequest, &H::onUpdateLandBattle>);
    addInvoker(ViewRequestId::UPDATE_SEA_BATTLE, &D::invoke<UpdateSeaBattleRequest, &H::onUpdateSeaBattle>);
    addInvoker(ViewRequestId::START_RAID_BATTLE, &D::invoke<StartRaidBattleRequest, &H::onStartRaidBattle>);
    addInvoker(ViewRequestId::START_COMBAT, &D::invoke<StartCombatRequest, &H::onStartCombat>);
    addInvoker(ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER,
               &D::invoke<UpdateSeaBattleAttackerRequest, &H::onUpdateSeaBattleAttacker>);
    addInvoker(ViewRequestId::UPDATE_RAID_BATTLE, &D::invoke<UpdateRaidBattleRequest, &H::onUpdateRaidBattle>);
    addInvoker(ViewRequestId::STOP_RAID_BATTLE, &D::invoke<StopRaidBattleRequest, &H::onStopRaidBattle>);
}

void ViewRequestDispatcher::addInvoker(const ViewRequestId& id, Invoker invoker)
{
    // emplace() keeps the first entry, so registering a number a second time would have no effect.
    m_invokers.emplace(id, invoker);
}

void ViewRequestDispatcher::dispatch(const ViewRequestId& id, XmlReader& reader)
{
    const auto invoker = m_invokers.find(id);
    // A number without an entry is passed over silently and its body stays unread, whereas
    // GameMasterResponseFactory::create() throws for an unknown response.
    if (invoker != m_invokers.end())
        (this->*invoker->second)(reader);
}

// A document that ends after its "Id" gives the view its default contents.
template <typename View, void (ViewHost::*Operation)(const View&)>
void ViewRequestDispatcher::invoke(XmlReader& reader)
{
    // The view is complete before the host sees it: if reading throws, the host method isn't
    // called.
    View view;
    if (reader.hasNext())
        reader.read(view);
    (m_host->*Operation)(view);
}

// Takes the reader only to match the signature of the table's entries. As the body is never read,
// its contents can't make the call fail, and the host gets a default-made view.
template <typename View, void (ViewHost::*Operation)(const View&)>
void ViewRequestDispatcher::announce(XmlReader&)
{
    const View view;
    (m_host->*Operation)(view);
}

} // namespace robot
