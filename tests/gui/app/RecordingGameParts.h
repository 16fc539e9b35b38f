#pragma once

// Stand-ins for the game window, the boards, the dialogs and the phase controllers that write
// each call they get into one log, as "who.operation".

#include "gui/battle/BattleBoardPart.h"
#include "gui/app/GameParts.h"
#include "gui/map/GameWindowPart.h"
#include "gui/app/GuiInterface.h"
#include "gui/tools/PhaseController.h"
#include "gui/dialogs/PurchasingPart.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/parts/StandardGameParts.h"
#include "gui/dialogs/SummaryPart.h"
#include "gui/map/GameScreen.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionWindow.h"
#include "foundation/ids/TerritoryId.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

using CallLog = std::vector<std::string>;

class Recorder {
public:
    Recorder(CallLog& log, std::string who)
        : m_log(log)
        , m_who(std::move(who))
    {
    }
    // Const although it appends: the vector belongs to someone else and only the reference is a
    // member. The name "window" with the operation "refresh" gives "window.refresh".
    void note(const std::string& operation) const { m_log.push_back(m_who + "." + operation); }

private:
    CallLog& m_log;
    std::string m_who;
};

// A held window without a window of its own.
template <typename Base>
class RecordingPart : public Base, protected Recorder {
public:
    using Recorder::Recorder;
    // The body runs before the Recorder base is destroyed, so the name is still there to write.
    // The log itself must still exist at this point too.
    ~RecordingPart() override { note("destroyed"); }
    // Code under test that asks for the window gets null here, even after setVisible(true);
    // whether the part counts as open is kept in m_open alone.
    ReActionWindow* getWindow() noexcept override { return nullptr; }
    bool isOpen() const noexcept override { return m_open; }
    // Notes each call, changed state or not: two calls with true give two "open" entries. The log
    // therefore shows redundant calls that isOpen() would hide.
    void setVisible(bool visible) override
    {
        m_open = visible;
        note(visible ? "open" : "hide");
    }
    void reattach() override { note("reattach"); }

private:
    bool m_open = false;
};

// One class serves all three kinds of board; the name passed in tells them apart. Since name and
// operation are independent, a request sent to the wrong board is visible: a land board given a
// sea battle logs "land.startSeaBattle".
class RecordingBoard final : public RecordingPart<BattleBoardPart> {
public:
    using RecordingPart::RecordingPart;
    void startLandBattle(const client::StartLandBattleRequest&) override { note("startLandBattle"); }
    void startRaidBattle(const client::StartRaidBattleRequest&) override { note("startRaidBattle"); }
    void startSeaBattle(const client::StartSeaBattleRequest&) override { note("startSeaBattle"); }
    void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest&) override { note("updateLandBattleAttacker"); }
    void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest&) override { note("updateLandBattleDefender"); }
    void updateLandBattle(const client::UpdateLandBattleRequest&) override { note("updateLandBattle"); }
    void updateRaidBattle(const client::UpdateRaidBattleRequest&) override { note("updateRaidBattle"); }
    void updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest&) override { note("updateSeaBattleAttacker"); }
    void updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest&) override { note("updateSeaBattleDefender"); }
    void updateSeaBattle(const client::UpdateSeaBattleRequest&) override { note("updateSeaBattle"); }
};

class RecordingPurchasing final : public RecordingPart<PurchasingPart> {
public:
    using RecordingPart::RecordingPart;
    void setPurchasable(const client::StartPurchasingRequest&) override { note("setPurchasable"); }
    void updatePurchased(const client::UpdatePurchasedRequest&) override { note("updatePurchased"); }
};

class RecordingSummary final : public RecordingPart<SummaryPart> {
public:
    using RecordingPart::RecordingPart;
    void update(const client::NotifySummaryRequest&) override { note("update"); }
    void updateNation(const client::UpdateNationRequest&) override { note("updateNation"); }
};

// Shares the operation name "update" with RecordingSummary, so only the prefix separates
// "research.update" from "summary.update".
class RecordingResearch final : public RecordingPart<ResearchPart> {
public:
    using RecordingPart::RecordingPart;
    void update(const client::UpdateResearchRequest&) override { note("update"); }
};

// A controller named by its kind and the number of controllers made before it, as "move1".
class RecordingController final : public PhaseController, private Recorder {
public:
    // Writes its own "made" entry, unlike the boards and dialogs built on RecordingPart, whose
    // entry comes from the factory. The name carries the number, so the entry reads "move1.made".
    RecordingController(CallLog& log, const std::string& who)
        : Recorder(log, who)
    {
        note("made");
    }
    ~RecordingController() override { note("destroyed"); }

private:
    // Kept apart from "destroyed", so a test can see whether a controller was retired before it
    // went away, and what happened between the two.
    void retired() noexcept override { note("retired"); }
};

// The waiting dialog without a timer: it never shows by itself.
class RecordingWaitingDialog final : public ReActionWindow, private Recorder {
public:
    // A real ReActionWindow on the given screen, so code that expects a window object can hold it.
    // The Recorder base is complete before the body runs, which is why "made" can be noted there.
    RecordingWaitingDialog(GameScreen& screen, CallLog& log)
        : ReActionWindow(&screen, false)
        , Recorder(log, "waiting")
    {
        note("made");
    }
    ~RecordingWaitingDialog() override { note("destroyed"); }
};

class RecordingGameWindow final : public ReActionWindow, public GameWindowPart, private Recorder {
public:
    // Takes failOpen by reference, not by value: a test can change the switch after the window is
    // made and the next openView follows it. The bool must outlive the window. Making or
    // destroying this window leaves no entry of its own.
    RecordingGameWindow(GameScreen& screen, CallLog& log, const bool& failOpen)
        : ReActionWindow(&screen, true)
        , Recorder(log, "window")
        , m_failOpen(failOpen)
    {
        setRootLayout(ReActionRootLayout::create(screen));
    }
    ReActionWindow& getWindow() noexcept override { return *this; }
    void openView(const client::OpenViewRequest&) override
    {
        // Noted before the throw, so an attempt that fails still appears as "window.openView".
        note("openView");
        if (m_failOpen)
            throw std::runtime_error("no view");
    }
    void closeView() override { note("closeView"); }
    void updateTurn(const client::UpdateTurnRequest&) override { note("updateTurn"); }
    void setRefugeWanted(bool) override { note("setRefugeWanted"); }
    void refresh() override { note("refresh"); }
    void addChatText(const client::AddChatTextRequest&) override { note("addChatText"); }
    void addCombatMove(const client::AddCombatMoveRequest&) override { note("addCombatMove"); }
    void addNonCombatMove(const client::AddNonCombatMoveRequest&) override { note("addNonCombatMove"); }
    void addUnit(const client::AddUnitRequest&) override { note("addUnit"); }
    void removeUnit(const client::RemoveUnitRequest&) override { note("removeUnit"); }
    void removeUnitMove(const client::RemoveUnitMoveRequest&) override { note("removeUnitMove"); }
    void startCombat(const client::StartCombatRequest&) override { note("startCombat"); }
    void startCombatMovement(const client::StartCombatMovementRequest&) override { note("startCombatMovement"); }
    void startGame(const client::StartGameRequest&) override { note("startGame"); }
    // Boards have operations of the same name; "window.startLandBattle" and "land.startLandBattle"
    // show which of the two got the request, and in what order.
    void startLandBattle(const client::StartLandBattleRequest&) override { note("startLandBattle"); }
    void startNonCombatMovement(const client::StartNonCombatMovementRequest&) override { note("startNonCombatMovement"); }
    void startRaidBattle(const client::StartRaidBattleRequest&) override { note("startRaidBattle"); }
    void startSeaBattle(const client::StartSeaBattleRequest&) override { note("startSeaBattle"); }
    void startUnitDeployment(const client::StartUnitDeploymentRequest&) override { note("startUnitDeployment"); }
    void stopCombat(const client::StopCombatRequest&) override { note("stopCombat"); }
    void stopCombatMovement(const client::StopCombatMovementRequest&) override { note("stopCombatMovement"); }
    void stopLandBattle(const client::StopLandBattleRequest&) override { note("stopLandBattle"); }
    void stopNonCombatMovement(const client::StopNonCombatMovementRequest&) override { note("stopNonCombatMovement"); }
    void stopRaidBattle(const client::StopRaidBattleRequest&) override { note("stopRaidBattle"); }
    void stopSeaBattle(const client::StopSeaBattleRequest&) override { note("stopSeaBattle"); }
    void stopUnitDeployment(const client::StopUnitDeploymentRequest&) override { note("stopUnitDeployment"); }
    void updateCombat(const client::UpdateCombatRequest&) override { note("updateCombat"); }
    void updateCombatMove(const client::UpdateCombatMoveRequest&) override { note("updateCombatMove"); }
    void updateCombatMovement(const client::UpdateCombatMovementRequest&) override { note("updateCombatMovement"); }
    void updateDeployableUnits(const client::UpdateDeployableUnitsRequest&) override { note("updateDeployableUnits"); }
    void updateDeployedUnits(const client::UpdateDeployedUnitsRequest&) override { note("updateDeployedUnits"); }
    void updateNonCombatMove(const client::UpdateNonCombatMoveRequest&) override { note("updateNonCombatMove"); }
    void updateTerritory(const client::UpdateTerritoryRequest&) override { note("updateTerritory"); }
    void updateUnit(const client::UpdateUnitRequest&) override { note("updateUnit"); }
    void updateView(const client::UpdateViewRequest&) override { note("updateView"); }

private:
    const bool& m_failOpen;
};

class RecordingGameParts : public GameParts {
public:
    std::unique_ptr<GameWindowPart> makeGameWindow(GuiInterface& gui) override
    {
        // The real window does not write to the log and ignores failOpen, so tests with this
        // switch have no "window." entries to look for.
        if (realWindow)
            return m_standard.makeGameWindow(gui);
        // Dereferences the screen, so the client must have its game screen before it asks for a
        // window.
        return std::make_unique<RecordingGameWindow>(*gui.getGameScreen(), log, failOpen);
    }
    std::unique_ptr<BattleBoardPart> makeLandBattleBoard(GuiInterface&, const TerritoryId& site) override
    {
        return board("land", site);
    }
    std::unique_ptr<BattleBoardPart> makeSeaBattleBoard(GuiInterface&, const TerritoryId& site) override
    {
        return board("sea", site);
    }
    std::unique_ptr<BattleBoardPart> makeRaidBattleBoard(GuiInterface&, const TerritoryId& site) override
    {
        return board("raid", site);
    }
    std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiInterface&) override
    {
        log.push_back("purchasing.made");
        auto dialog = std::make_unique<RecordingPurchasing>(log, "purchasing");
        // Taken before ownership passes to the caller. The pointer is not cleared when the dialog
        // is destroyed, so use it only while the client still holds that dialog; a later dialog
        // replaces it.
        purchasing = dialog.get();
        return dialog;
    }
    std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiInterface&) override
    {
        log.push_back("summary.made");
        return std::make_unique<RecordingSummary>(log, "summary");
    }
    std::unique_ptr<ResearchPart> makeResearchDialog(GuiInterface&, const client::StartResearchRequest&) override
    {
        log.push_back("research.made");
        return std::make_unique<RecordingResearch>(log, "research");
    }
    void runGameOver(GuiInterface&, const TeamId&, const VerdictId&) override { modal("gameOver"); }
    void runDiscovery(GuiInterface&, const client::StopResearchRequest&) override { modal("discovery"); }
    // The real map and tool bar, for a real game window.
    std::shared_ptr<GameMap> makeGameMap(GuiInterface& gui, ReActionWindow& window,
                                         const client::OpenViewRequest& view) override
    {
        return m_standard.makeGameMap(gui, window, view);
    }
    std::shared_ptr<ToolBar> makeToolBar(GuiInterface& gui) override { return m_standard.makeToolBar(gui); }
    std::unique_ptr<ReActionWindow> makeWaitingDialog(GuiInterface& gui) override
    {
        // Off by default, so callers get null unless a test asks for the dialog.
        if (!waitingDialogs)
            return nullptr;
        return std::make_unique<RecordingWaitingDialog>(*gui.getGameScreen(), log);
    }
    std::unique_ptr<PhaseController> makeMarkerMoveController(GuiInterface&, GameMap&, ToolBar&) override
    {
        return controller("move");
    }
    std::unique_ptr<PhaseController> makeBattleSiteController(GuiInterface&, GameMap&) override
    {
        return controller("sites");
    }
    std::unique_ptr<PhaseController> makeDeploymentController(GuiInterface&, GameMap&, ToolBar&) override
    {
        return controller("deployment");
    }

    CallLog log;
    // Read at each openView of a recording window, including one made before the change.
    bool failOpen = false;
    // The program's game window with its view, instead of the recording one.
    bool realWindow = false;
    // No controller is made.
    bool noControllers = false;
    // Each game view gets a waiting dialog.
    bool waitingDialogs = false;
    // The last purchase window made; not owned.
    RecordingPurchasing* purchasing = nullptr;
    // Runs inside a modal window, where views go on arriving.
    std::function<void()> duringModal;

private:
    std::unique_ptr<PhaseController> controller(const std::string& kind)
    {
        // Returns before the counter moves, so controllers left out use up no number.
        if (noControllers)
            return nullptr;
        // One counter serves all kinds: a move controller followed by a battle site controller
        // gives "move1" and "sites2", not "sites1".
        return std::make_unique<RecordingController>(log, kind + std::to_string(++m_controllers));
    }
    std::unique_ptr<BattleBoardPart> board(const std::string& kind, const TerritoryId& site)
    {
        // Only this entry carries the territory: for number 12 it reads "land.made 12". Later
        // entries say just "land", so two land boards alive together cannot be told apart by them.
        log.push_back(kind + ".made " + std::to_string(site.value()));
        return std::make_unique<RecordingBoard>(log, kind);
    }
    void modal(const std::string& which)
    {
        // Whatever duringModal causes is logged between the two entries, as in "gameOver.run",
        // "window.updateView", "gameOver.returned". This shows which calls arrived while the modal
        // window was up.
        log.push_back(which + ".run");
        // Calling an empty std::function throws, so without a hook the modal window returns at
        // once.
        if (duringModal)
            duringModal();
        log.push_back(which + ".returned");
    }

    StandardGameParts m_standard;
    // Never reset, so controller names stay unique for the life of the factory.
    int m_controllers = 0;
};

} // namespace test
