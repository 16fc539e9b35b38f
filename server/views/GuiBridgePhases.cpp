/*
 * Broadcasts the purchase, deployment and research phases as start, update and stop views. Start
 * and update methods read the current purchase list, deployment list or nation, copy the entries
 * one by one into a fresh view and broadcast it under a guard. An update carries the full list and
 * not a difference, so an empty list still sends a view, one without units. Nations come as
 * pointers and must not be null where they are passed.
 */
#include "GuiBridge.h"

#include "server/model/DeploymentList.h"
#include "server/model/Nation.h"
#include "server/model/PurchaseList.h"
#include "server/model/Territory.h"
#include "server/views/BodilessViews.h"
#include "server/views/DeploymentViews.h"
#include "server/views/PurchaseViews.h"
#include "server/views/ResearchViews.h"
#include "server/views/ViewGuard.h"

namespace {

// The units still to place, into a view of either deployable kind.
template <typename View>
std::unique_ptr<View> makeDeployable(const DeploymentList& deployments)
{
    // View needs a default constructor and an addUnit taking type, nation and count. The start
    // view and the update view are thus filled alike and cannot drift apart.
    auto view = std::make_unique<View>();
    auto deployables = deployments.deployables();
    while (deployables->hasNext()) {
        const Deployable* deployable = deployables->next();
        view->addUnit(deployable->unitType(), deployable->nation()->nationId(), deployable->count());
    }
    return view;
}

// Placements are added singly with their combat target and territory, so one type placed in two
// territories gives two calls to addUnit.
std::unique_ptr<UpdateDeployedUnitsRequest> makeDeployed(const DeploymentList& deployments)
{
    auto view = std::make_unique<UpdateDeployedUnitsRequest>();
    auto placements = deployments.placements();
    while (placements->hasNext()) {
        const Deployment* placement = placements->next();
        view->addUnit(placement->unitType(), placement->nation()->nationId(), placement->count(),
                      placement->combatTarget(), placement->territory()->territoryId());
    }
    return view;
}

} // namespace

void GuiBridge::startPurchasing(const PurchaseList& purchases, const Nation* nation)
{
    guardView("GuiBridge::startPurchasing failed\n", [&] {
        // The treasury is read when the phase opens; updatePurchasing sends the cost of the orders
        // but not the treasury again.
        auto view = std::make_unique<StartPurchasingRequest>(nation->nationId(), nation->treasury());
        for (auto offer = purchases.purchasables(); offer.hasNext();) {
            const Purchasable* entry = offer.next();
            view->addUnit(entry->unitType(), entry->cost());
        }
        broadcast(std::move(view));
    });
}

void GuiBridge::updatePurchasing(const PurchaseList& purchases, const Nation* nation)
{
    guardView("GuiBridge::updatePurchasing failed\n", [&] {
        // The total is taken from the list and not summed up here. The entries carry type and
        // count without a price, the prices having gone out with startPurchasing.
        auto view = std::make_unique<UpdatePurchasedRequest>(nation->nationId(), purchases.totalCost());
        for (auto ordered = purchases.purchases(); ordered.hasNext();) {
            const Purchase* entry = ordered.next();
            view->addUnit(entry->unitType(), entry->count());
        }
        broadcast(std::move(view));
    });
}

void GuiBridge::stopPurchasing()
{
    guardView("GuiBridge::stopPurchasing()\n", [&] { broadcast(std::make_unique<StopPurchasingRequest>()); });
}

void GuiBridge::startDeployment(const DeploymentList& deployments)
{
    guardView("GuiBridge::startDeployment failed\n",
              [&] { broadcast(makeDeployable<StartUnitDeploymentRequest>(deployments)); });
}

// The two views are guarded one by one: the units still to place go out even when the
// placements could not.
void GuiBridge::updateDeployment(const DeploymentList& deployments)
{
    // Placements go out first, then what is left to place, both read from the same list within
    // this call.
    guardView("GuiBridge::updateDeployment failed\n", [&] { broadcast(makeDeployed(deployments)); });
    guardView("GuiBridge::updateDeployment failed\n",
              [&] { broadcast(makeDeployable<UpdateDeployableUnitsRequest>(deployments)); });
}

void GuiBridge::stopDeployment()
{
    guardView("GuiBridge::stopDeployment failed\n", [&] { broadcast(std::make_unique<StopUnitDeploymentRequest>()); });
}

void GuiBridge::startResearch(const Nation* nation, uint32_t largestDice)
{
    guardView("GuiBridge::startResearch failed\n", [&] {
        // largestDice is passed on as the caller gives it; the treasury and the technologies come
        // from the nation.
        auto view = std::make_unique<StartResearchRequest>(nation->treasury(), largestDice);
        for (auto technologies = nation->technologies(); technologies.hasNext();)
            view->addTechnology(technologies.next());
        broadcast(std::move(view));
    });
}

// Both arguments are uint32_t, so the order dice, then cost, has to be kept by the caller: 2 dice
// for a cost of 10 is (2, 10).
void GuiBridge::updateResearch(uint32_t dice, uint32_t cost)
{
    guardView("GuiBridge::updateResearch failed\n", [&] { broadcast(std::make_unique<UpdateResearchRequest>(dice, cost)); });
}

// Lists the technologies passed as gained, not all that the nation has. With an empty vector the
// view still goes out and names the nation alone.
void GuiBridge::stopResearch(const Nation* nation, const std::vector<TechnologyId>& gained)
{
    guardView("GuiBridge::stopResearch failed\n", [&] {
        auto view = std::make_unique<StopResearchRequest>(nation->nationId());
        for (const TechnologyId& technology : gained)
            view->addTechnology(technology);
        broadcast(std::move(view));
    });
}
