/*
 * Turns each callback into one short text appended to a single list, so a test can check which
 * views came, and in what order, by comparing strings. Most labels are fixed; a turn and a combat
 * also carry a number taken from the view.
 */
#pragma once

// A script host that notes each view it is handed, and whether a request was waiting then.

#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "robot/link/ViewHost.h"

#include <string>
#include <vector>

namespace test {

class RecordingHost : public robot::ViewHost {
public:
    void onUpdateTurn(const client::UpdateTurnRequest& view) override
    {
        // The nation's number tells turns apart: a view for nation 2 is noted as "turn 2".
        note("turn " + std::to_string(view.getNationId().value()));
    }
    void onCloseView(const client::CloseViewRequest&) override { note("close"); }
    void onShutdownRequest(const client::ShutdownRequest&) override { note("shutdown"); }
    void onStopLandBattle(const client::StopLandBattleRequest&) override { note("stop land"); }
    void onStopSeaBattle(const client::StopSeaBattleRequest&) override { note("stop sea"); }
    void onStartLandBattle(const client::StartLandBattleRequest&) override { note("start land"); }
    void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest&) override { note("land attacker"); }
    void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest&) override { note("land defender"); }
    void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest&) override { note("sea defender"); }
    void onStartSeaBattle(const client::StartSeaBattleRequest&) override { note("start sea"); }
    void onOpenView(const client::OpenViewRequest&) override { note("open"); }
    void onUpdateLandBattle(const client::UpdateLandBattleRequest&) override { note("update land"); }
    void onUpdateSeaBattle(const client::UpdateSeaBattleRequest&) override { note("update sea"); }
    void onStartRaidBattle(const client::StartRaidBattleRequest&) override { note("start raid"); }
    void onStartCombat(const client::StartCombatRequest& view) override
    {
        // Notes how many sites were read, so a view listing two battle sites gives "combat 2".
        note("combat " + std::to_string(view.getBattleSiteCount()));
    }
    void onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest&) override { note("sea attacker"); }
    void onUpdateRaidBattle(const client::UpdateRaidBattleRequest&) override { note("update raid"); }
    void onStopRaidBattle(const client::StopRaidBattleRequest&) override { note("stop raid"); }

    // In order of arrival and never cleared here. Tests wait for a given size, so a callback must
    // add exactly one entry.
    std::vector<std::string> views;
    // Set by the test around a request; a view handed over meanwhile is noted as such.
    bool inRequest = false;

private:
    // The suffix makes a view handed over too early fail an exact comparison: "turn 2" becomes
    // "turn 2 during a request".
    void note(const std::string& what) { views.push_back(inRequest ? what + " during a request" : what); }
};

} // namespace test
