/*
 * Lays out the bar as a header, a slot and a footer, and turns server views into changes of the
 * slot. Report, tool and chooser each have their own pointer, and while it is set that part's
 * gadgets sit in the slot. Start and add views build a part, update views refresh it if it is the
 * one shown, and stop views take it out. In the other direction, stateChanged sends the chat text
 * to the server or posts the chooser's choice.
 */
#include "gui/tools/ToolBar.h"

#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "foundation/texts/Catalog.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/DeployableUnitChosenMessage.h"
#include "gui/map/UnitsDeployedMessage.h"
#include "gui/map/GuiServices.h"
#include "gui/toolkit/ChangeEvent.h"
#include "gui/toolkit/ReActionBevel.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLineBrowser.h"
#include "gui/toolkit/ReActionString.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/tools/BattleTool.h"
#include "gui/tools/ChatCommand.h"
#include "gui/tools/CombatMoveTool.h"
#include "gui/tools/CombatReport.h"
#include "gui/tools/NeutralCostReport.h"
#include "gui/tools/NonCombatMoveTool.h"
#include "gui/tools/ToolBarDeploymentChooser.h"
#include "gui/tools/ToolBarReport.h"
#include "gui/tools/ToolBarTool.h"

namespace {

constexpr uint32_t TEXT_END_ACTION = 59;
constexpr uint32_t TEXT_CHAT = 320;
constexpr int NATION_FONT = 1;
constexpr int PHASE_FONT = 2;
constexpr int CHAT_FONT = 11;
constexpr uint32_t CHAT_LINES = 100;
constexpr uint32_t CHAT_VISIBLE_LINES = 10;
// The layer's limit for a text field, so that a chat line always fits its request.
constexpr uint32_t CHAT_CHARACTERS = 255;

std::shared_ptr<ReActionLayout> column()
{
    auto layout = ReActionLayout::create();
    layout->setOrientation(ReActionLayout::VERTICAL);
    layout->setHorizontalAlignment(ReActionLayout::CENTRE);
    return layout;
}

// Added with weighted height 0: it keeps its smallest height.
void addFixed(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& child)
{
    layout.add(child);
    layout.setChildWeightedHeight(child, 0);
}

// The cargo row shows exactly the records of the last view, in their order.
template <typename Records>
void refillCargo(MoveTool& tool, size_t count, Records record)
{
    // Starting from an empty row lets one routine serve both a new tool and a refresh. In a tool
    // without a cargo row the whole refill has no effect.
    tool.clearCargo();
    for (size_t index = 0; index < count; ++index) {
        const client::CargoRecord& cargo = record(index);
        tool.addCargo(cargo.getUnitType(), cargo.getNationId(), cargo.getSize());
    }
}

// For views that list their cargo through getCargoUnit; updateCombatMove hands its own accessor to
// the form above instead.
template <typename View>
void refillCargo(MoveTool& tool, const View& view)
{
    refillCargo(tool, view.getCargoUnitCount(), [&view](size_t index) -> const auto& { return view.getCargoUnit(index); });
}

// The moves left; none once the steps have used them up.
uint32_t rangeLeft(uint32_t movesAllowed, uint32_t steps)
{
    // Compared before subtracting, because unsigned values would wrap: 4 allowed and 1 step leave
    // 3, while 4 allowed and 6 steps leave 0 and not 4294967294.
    return steps < movesAllowed ? movesAllowed - steps : 0;
}

} // namespace

ToolBar::ToolBar(GuiServices& gui)
    : m_gui(gui)
{
    Catalog catalog;
    setOrientation(VERTICAL);
    setHorizontalAlignment(CENTRE);
    setBevelStyle(GROUP_FRAME);
    setSpaceInner(true);
    addFixed(*this, makeHeader());
    m_slot = ReActionLayout::create();
    m_slot->setOrientation(VERTICAL);
    m_slot->setVerticalAlignment(TOP);
    m_slot->setHorizontalAlignment(CENTRE);
    m_slot->setShrinkWrap(true);
    // The slot keeps its default height weight, while header and footer are held to their smallest
    // height.
    add(m_slot);
    addFixed(*this, makeFooter(catalog));
    // The field is made in makeFooter, so this has to come after that call.
    if (m_gui.isSinglePlayer())
        m_chatField->setEnabled(false);
}

ToolBar::~ToolBar()
{
    // Done here and not left to the destruction of the members, so that the layouts leave the slot
    // while the slot and the bar are still whole.
    clearReport();
    clearTool();
}

std::shared_ptr<ToolBar> ToolBar::create(GuiServices& gui)
{
    // Shared ownership from the start is what lets sendChat lock the bar through weak_from_this.
    return std::make_shared<ToolBar>(gui);
}

std::shared_ptr<ReActionLayout> ToolBar::makeHeader()
{
    auto header = column();
    // Both read-only buttons serve as plain text displays; their text comes later through
    // setNationText and setPhaseText.
    m_nationText = ReActionButton::create();
    m_nationText->setFont(*m_gui.getFont(NATION_FONT));
    m_nationText->setBevelStyle(ReActionButton::NO_FRAME);
    m_nationText->setReadOnly(true);
    addFixed(*header, m_nationText);
    m_phaseText = ReActionButton::create();
    m_phaseText->setFont(*m_gui.getFont(PHASE_FONT));
    m_phaseText->setBevelStyle(ReActionButton::THIN_FRAME);
    m_phaseText->setReadOnly(true);
    addFixed(*header, m_phaseText);
    addFixed(*header, ReActionBevel::create(ReActionBevel::VERTICAL_BAR));
    return header;
}

std::shared_ptr<ReActionLayout> ToolBar::makeFooter(Catalog& catalog)
{
    auto footer = column();
    addFixed(*footer, ReActionBevel::create(ReActionBevel::VERTICAL_BAR));
    m_endAction = ReActionButton::create(catalog.getString(TEXT_END_ACTION));
    m_endAction->setCommand(END_ACTION);
    footer->add(m_endAction);
    footer->setChildNominalSize(m_endAction, true);
    // Height and width weights are both 0 here, whereas addFixed settles only the height.
    footer->setChildWeightedHeight(m_endAction, 0);
    footer->setChildWeightedWidth(m_endAction, 0);
    addFixed(*footer, ReActionBevel::create(ReActionBevel::VERTICAL_BAR));
    const Font& chatFont = *m_gui.getFont(CHAT_FONT);
    m_chatList = ReActionLineBrowser::create(CHAT_LINES, CHAT_VISIBLE_LINES, chatFont);
    footer->add(m_chatList);
    auto row = ReActionLayout::create();
    row->setOrientation(HORIZONTAL);
    row->setVerticalAlignment(CENTRE);
    row->add(ReActionLabel::create(catalog.getString(TEXT_CHAT), chatFont));
    m_chatField = ReActionString::create("", chatFont);
    m_chatField->setMaxChars(CHAT_CHARACTERS);
    // From here on the field's edits arrive in stateChanged, which tells them from the chooser's
    // changes by the source of the event.
    m_chatField->setChangeListener(this);
    row->add(m_chatField);
    addFixed(*footer, row);
    return footer;
}

void ToolBar::setNationText(const std::string& text)
{
    m_nationText->setText(text);
}

void ToolBar::setPhaseText(const std::string& text)
{
    m_phaseText->setText(text);
}

void ToolBar::setEndActionListener(ActionListener* listener)
{
    m_endAction->setActionListener(listener);
}

void ToolBar::addChatLine(const std::string& text)
{
    m_chatList->addLine(text);
}

void ToolBar::addChatText(const client::AddChatTextRequest& view)
{
    addChatLine(view.getText());
}

void ToolBar::putInSlot(const std::shared_ptr<ReActionLayout>& layout)
{
    // Appends, so a part that replaces another goes below whatever else is in the slot: a new
    // report set while a tool is shown ends up under the tool.
    m_slot->add(layout);
    m_slot->setChildWeightedHeight(layout, 0);
}

template <typename Part>
bool ToolBar::takeFromSlot(std::shared_ptr<Part>& held)
{
    if (!held)
        return false;
    // Removed before the reset, since the layout is reached through the held part. The result
    // tells clearTool and clearReport whether the slot changed and a re-attach is due.
    m_slot->remove(held->getLayout());
    held.reset();
    return true;
}

void ToolBar::setTool(const std::shared_ptr<ToolBarTool>& tool)
{
    // The result is ignored, because the new tool calls for a re-attach whether or not an old one
    // was there.
    takeFromSlot(m_tool);
    putInSlot(tool->getLayout());
    m_tool = tool;
    reattachWindow();
}

void ToolBar::setReport(const std::shared_ptr<ToolBarReport>& report)
{
    takeFromSlot(m_report);
    putInSlot(report->getLayout());
    m_report = report;
    reattachWindow();
}

void ToolBar::clearTool()
{
    if (takeFromSlot(m_tool))
        reattachWindow();
}

void ToolBar::clearReport()
{
    if (takeFromSlot(m_report))
        reattachWindow();
}

// Put off, so that a batch of views that changes the slot several times lays the window out
// once, at the refresh that ends it.
void ToolBar::reattachWindow()
{
    // Without a game window there is nothing to lay out again, and the slot is changed all the
    // same.
    if (ReActionWindow* window = m_gui.getGameWindow())
        window->reattachLater();
}

void ToolBar::stateChanged(ChangeEvent& event)
{
    // The null tests matter: without them an event with a null source would match an absent
    // chooser, and postChoice would dereference it.
    if (m_chooser && event.getSource() == m_chooser.get())
        postChoice();
    else if (m_chatField && event.getSource() == m_chatField.get())
        sendChat();
}

void ToolBar::postChoice()
{
    // Asked first because getChoice throws invalid_choice when nothing is chosen. The chooser has
    // no choice after an update that leaves its list empty, and that is when UnitsDeployedMessage
    // goes out.
    if (m_chooser->hasChoice()) {
        const UnitType type = m_chooser->getChoice();
        Messenger::instance().post(this, DeployableUnitChosenMessage(type));
    } else {
        Messenger::instance().post(this, UnitsDeployedMessage());
    }
}

void ToolBar::sendChat()
{
    // The views handled while the request waits may close the game view and drop the bar: it
    // stays alive until this handler is done, and leaves the field alone once it was dropped or
    // its window closed.
    const std::shared_ptr<ReActionObject> self = weak_from_this().lock();
    // A copy, so the command does not depend on the field while other views are handled.
    const std::string text = m_chatField->getText();
    ChatCommand(text).execute(m_gui);
    // Fetched only after the command has run, since the window may have gone in the meantime.
    const ReActionWindow* window = m_gui.getGameWindow();
    // self counts as one owner, so a count of 1 means that the others let go while the command
    // ran. If self is empty, no shared_ptr owns the bar and dropped stays false; the window test
    // alone then decides.
    const bool dropped = self && self.use_count() == 1;
    if (dropped || !window || !window->isOpen())
        return;
    m_chatField->clear();
    m_chatField->activate();
}

void ToolBar::startCombatMovement(const client::StartCombatMovementRequest& view)
{
    auto report = std::make_shared<NeutralCostReport>(m_gui);
    // Both values are set before the report enters the slot, so it is already filled when it
    // appears.
    report->setTreasury(view.getTreasury());
    report->setNeutralCost(view.getNeutralCost());
    setReport(report);
}

void ToolBar::updateCombatMovement(const client::UpdateCombatMovementRequest& view)
{
    // With no report, or one of another kind such as CombatReport, the cast gives null and the
    // update is ignored.
    if (auto* report = dynamic_cast<NeutralCostReport*>(m_report.get()))
        report->setNeutralCost(view.getNeutralCost());
}

void ToolBar::stopCombatMovement(const client::StopCombatMovementRequest&)
{
    clearReport();
}

void ToolBar::startCombat(const client::StartCombatRequest& view)
{
    auto report = std::make_shared<CombatReport>(m_gui, view.getFighterKills(), view.getBomberKills());
    // The nation and the damage are read only when the view says that there was a rocket attack.
    if (view.hasRocketAttack())
        report->setRocketAttack(view.getRocketNationId(), view.getRocketDamage());
    setReport(report);
}

void ToolBar::stopCombat(const client::StopCombatRequest&)
{
    clearReport();
}

void ToolBar::startBattle()
{
    // Land, raid and sea battles share this tool, and nothing is read from their start views.
    // Their stop calls take out whatever tool is shown, without checking its kind.
    setTool(std::make_shared<BattleTool>(m_gui, *this));
}

void ToolBar::startLandBattle(const client::StartLandBattleRequest&)
{
    startBattle();
}

void ToolBar::startRaidBattle(const client::StartRaidBattleRequest&)
{
    startBattle();
}

void ToolBar::startSeaBattle(const client::StartSeaBattleRequest&)
{
    startBattle();
}

void ToolBar::stopLandBattle(const client::StopLandBattleRequest&)
{
    clearTool();
}

void ToolBar::stopRaidBattle(const client::StopRaidBattleRequest&)
{
    clearTool();
}

void ToolBar::stopSeaBattle(const client::StopSeaBattleRequest&)
{
    clearTool();
}

// Fills a new tool before it is shown. The moves allowed go in whole here, whereas the update
// methods subtract the steps taken.
template <typename Tool, typename View>
void ToolBar::showMove(const std::shared_ptr<Tool>& tool, const View& view)
{
    tool->setRange(view.getMovesAllowed());
    refillCargo(*tool, view);
    setTool(tool);
}

// Finds the shown tool only if it has the asked type and belongs to the view's move; otherwise, or
// with no tool at all, the result is null. The pointer is borrowed from m_tool, so it must not be
// used after clearTool or setTool.
template <typename Tool, typename View>
Tool* ToolBar::shownMove(const View& view) const
{
    auto* tool = dynamic_cast<Tool*>(m_tool.get());
    return tool && tool->getUnitMoveId() == view.getUnitMoveId() ? tool : nullptr;
}

void ToolBar::addCombatMove(const client::AddCombatMoveRequest& view)
{
    // Tested before a tool is made, so a closed move leaves the present tool in its place.
    if (view.isClosed())
        return;
    showMove(std::make_shared<CombatMoveTool>(
                 m_gui, *this, view.getUnitMoveId(), view.getSize(), view.getUnitType(), view.getNationId()),
        view);
}

void ToolBar::addNonCombatMove(const client::AddNonCombatMoveRequest& view)
{
    if (view.isClosed())
        return;
    // When isTransport is false the tool has no cargo row, and the refill in showMove then does
    // nothing.
    showMove(std::make_shared<NonCombatMoveTool>(m_gui, *this, view.getUnitMoveId(), view.getSize(),
                 view.getUnitType(), view.getNationId(), view.isTransport()),
        view);
}

void ToolBar::updateCombatMove(const client::UpdateCombatMoveRequest& view)
{
    auto* tool = shownMove<CombatMoveTool>(view);
    if (!tool)
        return;
    // Closing is handled before any refresh, and the return is needed: clearTool drops the bar's
    // hold on the tool, so the pointer may dangle.
    if (view.isClosed()) {
        clearTool();
        return;
    }
    tool->setSize(view.getSize());
    tool->setRange(rangeLeft(view.getMovesAllowed(), view.getSteps()));
    // What was put ashore is not aboard any more.
    refillCargo(*tool, view.getLadedCargoUnitCount(),
        [&view](size_t index) -> const auto& { return view.getLadedCargoUnit(index); });
}

void ToolBar::updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view)
{
    auto* tool = shownMove<NonCombatMoveTool>(view);
    if (!tool)
        return;
    // As in updateCombatMove, the tool must not be touched once clearTool has run.
    if (view.isClosed()) {
        clearTool();
        return;
    }
    tool->setSize(view.getSize());
    tool->setRange(rangeLeft(view.getMovesAllowed(), view.getSteps()));
    refillCargo(*tool, view);
}

void ToolBar::removeUnitMove(const client::RemoveUnitMoveRequest& view)
{
    // Asks for the common base class, so that one cast covers combat and non-combat tools.
    if (shownMove<MoveTool>(view))
        clearTool();
}

void ToolBar::startUnitDeployment(const client::StartUnitDeploymentRequest& view)
{
    if (m_chooser)
        return;
    m_chooser = ToolBarDeploymentChooser::create(&m_gui);
    // The listener and m_chooser must both be set before the update below. That update fires
    // stateChanged when the view lists units, and stateChanged compares the source with m_chooser
    // before it posts the first choice.
    m_chooser->setChangeListener(this);
    m_slot->add(m_chooser);
    m_slot->setChildWeightedHeight(m_chooser, 0);
    m_slot->setChildWeightedWidth(m_chooser, 0);
    m_chooser->update(view);
}

void ToolBar::updateDeployableUnits(const client::UpdateDeployableUnitsRequest& view)
{
    if (m_chooser)
        m_chooser->update(view);
}

void ToolBar::stopUnitDeployment(const client::StopUnitDeploymentRequest&)
{
    if (!m_chooser)
        return;
    // The chooser itself sits in the slot, so it is removed directly and not through takeFromSlot,
    // which asks a part for its layout and whose callers re-attach the window.
    m_slot->remove(m_chooser);
    m_chooser.reset();
}
