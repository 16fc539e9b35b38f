#pragma once

#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "robot/script/ScriptUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace client {
class StartCombatRequest;
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class StopLandBattleRequest;
class StopRaidBattleRequest;
class StopSeaBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleDefenderRequest;
class UpdateLandBattleRequest;
class UpdateRaidBattleRequest;
class UpdateSeaBattleAttackerRequest;
class UpdateSeaBattleDefenderRequest;
class UpdateSeaBattleRequest;
class UpdateTurnRequest;
} // namespace client

namespace robot {

class LuaHost;

// The robot's object for one open game: it follows whose turn it is, calls the script's phase
// callbacks for its own nations, fights their combat resolution battle by battle, and takes the
// steps of the battles it attacks or defends.
class LuaView {
public:
    // The robot's record of the one battle it conducts.
    class Battle {
    public:
        // shared: a defence beside stacks of nations that others play.
        Battle(const TerritoryId& territory, const BattlePhase& phase, bool attacker, bool shared = false);

        const TerritoryId& getTerritory() const { return m_territory; }
        const BattlePhase& getPhase() const { return m_phase; }
        // A new phase opens a new step of a shared defence.
        void setPhase(const BattlePhase& phase);
        bool isAttacker() const { return m_attacker; }
        bool isDefender() const { return !m_attacker; }
        bool isShared() const { return m_shared; }
        // Whether the robot has given its casualties in this phase, and closed its step.
        bool hasChosen() const { return m_chosen; }
        void setChosen() { m_chosen = true; }
        bool hasClosed() const { return m_closed; }
        void setClosed() { m_closed = true; }

    private:
        TerritoryId m_territory;
        BattlePhase m_phase;
        bool m_attacker;
        bool m_shared;
        bool m_chosen = false;
        bool m_closed = false;
    };

    // The host sends the requests and calls the script; the nations are copied.
    LuaView(LuaHost* host, LuaHost* script, const std::vector<NationId>& nations);
    ~LuaView();

    bool isOwnNation(const NationId& nation) const;

    void onUpdateTurn(const client::UpdateTurnRequest& view);
    void onStartCombat(const client::StartCombatRequest& view);
    void onStartLandBattle(const client::StartLandBattleRequest& view);
    void onStartRaidBattle(const client::StartRaidBattleRequest& view);
    void onStartSeaBattle(const client::StartSeaBattleRequest& view);
    void onStopLandBattle(const client::StopLandBattleRequest& view);
    void onStopRaidBattle(const client::StopRaidBattleRequest& view);
    void onStopSeaBattle(const client::StopSeaBattleRequest& view);
    void onUpdateLandBattle(const client::UpdateLandBattleRequest& view);
    void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view);
    void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view);
    void onUpdateRaidBattle(const client::UpdateRaidBattleRequest& view);
    void onUpdateSeaBattle(const client::UpdateSeaBattleRequest& view);
    void onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view);
    void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view);

private:
    // Whether the robot conducts a battle at that site.
    bool matches(const TerritoryId& territory) const;
    bool attacks(const TerritoryId& territory) const;
    void chooseNextBattle(const std::string& nation);
    void onBattleStopped();
    // The attacker's step of a sea battle or raid that has reached the recorded phase.
    void takeAttackerStep(const TerritoryId& site);
    // A casualty step of a shared defence: choose gives the robot's share of the hits still
    // open, close sends the step's closing request; units are the side's alive units that
    // can take the hits.
    template <typename View, typename Choose, typename Close>
    void takeSharedStep(const View& view, uint32_t units, Choose choose, Close close);
    void takeSharedSeaStep(const client::UpdateSeaBattleDefenderRequest& view);
    // Each battle request is sent once; its answer changes nothing.
    template <typename Request, typename Response, typename... Fields>
    void send(const Fields&... fields);

    LuaHost* m_host;
    LuaHost* m_script;
    std::vector<NationId> m_nations;
    std::unique_ptr<Battle> m_battle;
    std::vector<TerritoryId> m_sites;
    NationId m_turnNation;
};

} // namespace robot
