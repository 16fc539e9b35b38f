#pragma once

#include "gui/toolkit/ChangeListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <memory>
#include <string>

class ActionListener;
class Catalog;
class GuiServices;
class ReActionButton;
class ReActionLineBrowser;
class ReActionString;
class ToolBarDeploymentChooser;
class ToolBarReport;
class ToolBarTool;

namespace client {
class AddChatTextRequest;
class AddCombatMoveRequest;
class AddNonCombatMoveRequest;
class RemoveUnitMoveRequest;
class StartCombatMovementRequest;
class StartCombatRequest;
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class StartUnitDeploymentRequest;
class StopCombatMovementRequest;
class StopCombatRequest;
class StopLandBattleRequest;
class StopRaidBattleRequest;
class StopSeaBattleRequest;
class StopUnitDeploymentRequest;
class UpdateCombatMoveRequest;
class UpdateCombatMovementRequest;
class UpdateDeployableUnitsRequest;
class UpdateNonCombatMoveRequest;
} // namespace client

// The column beside the map: the nation and the phase of the turn, a slot holding the phase's
// report and the current tool, the End Action button, and the chat. It is the publisher key of
// the messages that it and its tools post.
class ToolBar : public ReActionLayout, public ChangeListener {
public:
    // The command of the End Action button, heard by the listener set below.
    static constexpr int END_ACTION = 1;

    // Throws std::bad_alloc when a gadget cannot be made.
    explicit ToolBar(GuiServices& gui);
    // Takes out the report, then the tool.
    ~ToolBar() override;
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    static std::shared_ptr<ToolBar> create(GuiServices& gui);

    void setNationText(const std::string& text);
    void setPhaseText(const std::string& text);
    // Not owned.
    void setEndActionListener(ActionListener* listener);
    // One line at the bottom of the chat, which keeps the last 100.
    void addChatLine(const std::string& text);
    void addChatText(const client::AddChatTextRequest& view);

    // In place of the current one, at the end of the slot; never null.
    void setTool(const std::shared_ptr<ToolBarTool>& tool);
    void setReport(const std::shared_ptr<ToolBarReport>& report);
    // Nothing at all when there is none.
    void clearTool();
    void clearReport();
    const std::shared_ptr<ToolBarTool>& getTool() const noexcept { return m_tool; }
    const std::shared_ptr<ToolBarReport>& getReport() const noexcept { return m_report; }

    // The chat field ended an edit: its text goes to the server. The placement chooser changed:
    // its choice, or that none is left, is posted under the bar's key.
    void stateChanged(ChangeEvent& event) override;

    void startCombatMovement(const client::StartCombatMovementRequest& view);
    void updateCombatMovement(const client::UpdateCombatMovementRequest& view);
    void stopCombatMovement(const client::StopCombatMovementRequest& view);
    void startCombat(const client::StartCombatRequest& view);
    void stopCombat(const client::StopCombatRequest& view);
    void startLandBattle(const client::StartLandBattleRequest& view);
    void startRaidBattle(const client::StartRaidBattleRequest& view);
    void startSeaBattle(const client::StartSeaBattleRequest& view);
    void stopLandBattle(const client::StopLandBattleRequest& view);
    void stopRaidBattle(const client::StopRaidBattleRequest& view);
    void stopSeaBattle(const client::StopSeaBattleRequest& view);

    // A closed move gets no tool; an open one's tool replaces whatever tool is shown.
    void addCombatMove(const client::AddCombatMoveRequest& view);
    void addNonCombatMove(const client::AddNonCombatMoveRequest& view);
    // Only the shown tool of that kind and move: refreshed, or taken out when the move closed.
    void updateCombatMove(const client::UpdateCombatMoveRequest& view);
    void updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view);
    // The shown tool of that move goes, of either kind: its buttons would ask for a move that
    // no longer exists.
    void removeUnitMove(const client::RemoveUnitMoveRequest& view);

    // The placement chooser comes at the end of the slot, unless one is shown, and names its
    // first entry before this returns. It is added and taken out without a re-attach of the
    // window: the server's refresh after the start and after each placement does that.
    void startUnitDeployment(const client::StartUnitDeploymentRequest& view);
    // Nothing without a chooser.
    void updateDeployableUnits(const client::UpdateDeployableUnitsRequest& view);
    void stopUnitDeployment(const client::StopUnitDeploymentRequest& view);
    const std::shared_ptr<ToolBarDeploymentChooser>& getDeploymentChooser() const noexcept { return m_chooser; }

private:
    std::shared_ptr<ReActionLayout> makeHeader();
    std::shared_ptr<ReActionLayout> makeFooter(Catalog& catalog);
    void putInSlot(const std::shared_ptr<ReActionLayout>& layout);
    // Takes the held tool or report out of the slot and drops it; false when none is held.
    template <typename Part>
    bool takeFromSlot(std::shared_ptr<Part>& held);
    void sendChat();
    void startBattle();
    template <typename Tool, typename View>
    void showMove(const std::shared_ptr<Tool>& tool, const View& view);
    template <typename Tool, typename View>
    Tool* shownMove(const View& view) const;
    void reattachWindow();
    void postChoice();

    GuiServices& m_gui;
    std::shared_ptr<ReActionButton> m_nationText;
    std::shared_ptr<ReActionButton> m_phaseText;
    std::shared_ptr<ReActionLayout> m_slot;
    std::shared_ptr<ReActionButton> m_endAction;
    std::shared_ptr<ReActionLineBrowser> m_chatList;
    std::shared_ptr<ReActionString> m_chatField;
    std::shared_ptr<ToolBarDeploymentChooser> m_chooser;
    std::shared_ptr<ToolBarReport> m_report;
    std::shared_ptr<ToolBarTool> m_tool;
};
