#pragma once

#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/TerritoryId.h"
#include "server/battle/BattleViews.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ActionState;
class Battle;
class CombatMove;
class CombatMoves;
class CombatUnit;
class DeploymentList;
class FlakReport;
class GameModel;
class GameOverStats;
class GamePlayer;
class InvaderUnit;
class Nation;
class NonCombatMove;
class NonCombatMoves;
class OpenViewRequest;
class PurchaseList;
class RaidBattle;
class RocketAttackReport;
class SeaBattle;
class Territory;
class ViewDelivery;
class ViewRequest;

// The server's only sender of views. Each operation builds its view from what it is given,
// hands it to one player or to all through the delivery, and destroys it. No operation lets a
// failure out: it writes its own line on the debug output and returns, and it never changes the
// game model. The operations the rules and battles call are virtual, so that their tests can
// put a recorder in its place.
class GuiBridge : public BattleViews {
public:
    explicit GuiBridge(ViewDelivery& delivery) : m_delivery(&delivery) {}
    ~GuiBridge() override = default;
    GuiBridge(const GuiBridge&) = delete;
    GuiBridge& operator=(const GuiBridge&) = delete;

    // The opening view of the board: every stack on the board with its cargo, then every stack
    // of the battle plans at its battle site, and every territory with its current owner. Throws
    // what the model throws (bad_id for a stack it cannot place) and std::bad_alloc.
    std::unique_ptr<OpenViewRequest> makeOpenView(const GameModel& model) const;
    // The opening view to that player, or to all.
    void openView(GamePlayer& player, const GameModel& model);
    void openView(const GameModel& model);
    // The end of the player's view of the game, or of everybody's.
    void closeView(GamePlayer& player);
    void closeView();

    // Tells the players, or that one, to redraw what changed.
    void refresh() override;
    void refresh(GamePlayer& player);
    void startGame(GamePlayer& player);
    void startGame();
    // The last view of the server, to every connected player.
    void shutdown();
    // The phase now played and the nation whose turn it is.
    void setTurn(const ActionState& state, const Nation* nation);
    // The territory with its type and owner.
    void updateTerritory(Territory* territory) override;
    // The nation's treasury, production and technologies.
    void updateNation(Nation* nation) override;
    void stopGame(const GameOverStats& stats);
    // The map's scroll position and zoom, as a player asked.
    void scrollMap(int32_t first, int32_t second, int32_t third);
    // A player's chat text, unchanged.
    void addChatText(const std::string& text);
    // Every nation of the turn order with its treasury, production and technologies, to the
    // player who asked.
    void showSummary(GamePlayer& player, const GameModel& model);

    // The stack, with its cargo, shown in the territory.
    void addUnit(CombatUnit* unit, Territory* territory) override;
    // An attacking stack of a battle plan, with its cargo, shown at the territory.
    void addUnit(InvaderUnit* unit, Territory* territory);
    // The stack's nation, count, moves left and cargo; stranded marks air units that the end of
    // the non-combat movement takes off the board.
    void updateUnit(CombatUnit* unit, bool stranded);
    void updateUnit(CombatUnit* unit) override;
    // An attacking stack of a battle plan with its nation, count, moves left and cargo.
    void updateUnit(InvaderUnit* unit) override;
    // The stack leaves the map.
    void removeUnit(CombatUnit* unit) override;
    // An attacking stack of a battle plan leaves the map.
    void removeUnit(InvaderUnit* unit) override;

    // The purchase tool: the offer with the nation's treasury; the order so far; its end.
    void startPurchasing(const PurchaseList& purchases, const Nation* nation);
    void updatePurchasing(const PurchaseList& purchases, const Nation* nation);
    void stopPurchasing();
    // The placement tool: the units to place; the units placed and those still to place; its end.
    void startDeployment(const DeploymentList& deployments);
    void updateDeployment(const DeploymentList& deployments);
    void stopDeployment();
    // The research window: the nation's treasury, the largest number of dice and its
    // technologies; the dice chosen and their cost; the technologies gained.
    void startResearch(const Nation* nation, uint32_t largestDice);
    void updateResearch(uint32_t dice, uint32_t cost);
    void stopResearch(const Nation* nation, const std::vector<TechnologyId>& gained);

    // The combat movement tool: the nation's treasury with the book's neutrality cost; after a
    // change of the book, the neutrality cost and then each move added, removed and changed
    // since the book's last clearChanged (the caller clears it next); a move carried out; its end.
    void startCombatMovement(const CombatMoves& moves, uint32_t treasury);
    void updateCombatMovement(const CombatMoves& moves);
    void removeCombatMove(const CombatMove& move);
    void stopCombatMovement();
    // The same for the non-combat movement, without the neutrality cost: an unchanged book sends
    // nothing.
    void startNonCombatMovement();
    void updateNonCombatMovement(const NonCombatMoves& moves);
    void removeNonCombatMove(const NonCombatMove& move);
    void stopNonCombatMovement();

    // The battle overview: the aircraft shot down on the way, the battle sites in the order given
    // and the turn's rocket attack, if any; the sites still to resolve; its end.
    void startCombat(const FlakReport& flak, const std::vector<TerritoryId>& sites);
    void startCombat(const FlakReport& flak, const RocketAttackReport& rockets, const std::vector<TerritoryId>& sites);
    void updateCombat(const std::vector<TerritoryId>& sites);
    void stopCombat();

    // The land battle's site, phase, round and both sides; its update sends the phase and round,
    // then each side's hits to take, units chosen and alive, casualty and (for the attacker)
    // withdrawn stacks, each view by itself, so one that fails keeps back none of the others; the
    // stop names the site.
    void startLandBattle(const Battle& battle) override;
    void updateLandBattle(const Battle& battle) override;
    void stopLandBattle(const Battle& battle) override;
    // The same for a sea battle, the attackers with their cargo and where it is bound, both sides
    // with their withdrawn stacks.
    void startSeaBattle(const SeaBattle& battle) override;
    void updateSeaBattle(const SeaBattle& battle) override;
    void stopSeaBattle(const SeaBattle& battle) override;
    // The raided territory with its owner, the phase and the raiders; its update the hits to
    // take, raiders chosen, damage rolled and the raiders alive and chosen.
    void startRaidBattle(const Battle& battle) override;
    void updateRaidBattle(const RaidBattle& battle) override;
    void stopRaidBattle(const Battle& battle) override;

    // Deliver the view to the player, or to all, and destroy it; what the delivery throws passes
    // on once the view is gone.
    void send(GamePlayer& player, std::unique_ptr<ViewRequest> view);
    void broadcast(std::unique_ptr<ViewRequest> view);

private:
    ViewDelivery* m_delivery;
};
