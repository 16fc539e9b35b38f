/*
 * Lays out a board of two columns and a status frame, and leads a withdrawal through to the choice
 * of a refuge. beginWithdraw asks the server to start one; removeWithdrawals then asks for the
 * battle's state and either starts the choice of a refuge or calls endWithdrawal. While
 * m_choosingRefuge is set, a space chosen on the map is sent as the refuge; an accepted one ends
 * the choice, as does an abort message. build must run before showPhase, since it makes the
 * fields.
 */
#include "gui/battle/ColumnBattleBoard.h"

#include "client/requests/BattleRequests.h"
#include "client/requests/GetBattleStateResponse.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GameWindowPart.h"
#include "gui/map/GuiServices.h"
#include "gui/battle/BattleColumn.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

constexpr uint32_t TEXT_STOP = 53;
constexpr uint32_t TEXT_REMOVE_CASUALTIES = 54;
constexpr uint32_t TEXT_BATTLE = 57;
constexpr uint32_t TEXT_ROUND = 82;
constexpr uint32_t TEXT_REMOVE_WITHDRAWALS = 104;
constexpr int FIELD_FONT = 10;

} // namespace

ColumnBattleBoard::ColumnBattleBoard(GuiServices* gui, const TerritoryId& territoryId, PublisherKey toolBar,
                                     PublisherKey gameMap)
    : BattleBoard(gui, territoryId)
    , m_toolBarKey(toolBar)
    , m_gameMapKey(gameMap)
{
}

ColumnBattleBoard::~ColumnBattleBoard()
{
    // Needs the same keys that build subscribed with, so the two key members must not change in
    // between.
    Messenger::instance().unsubscribe(m_toolBarKey, {this, &ColumnBattleBoard::abortWithdrawal});
    Messenger::instance().unsubscribe(m_gameMapKey, {this, &ColumnBattleBoard::gameSpaceChosen});
}

void ColumnBattleBoard::build(const std::shared_ptr<BattleColumn>& attacker, const std::shared_ptr<BattleColumn>& defender,
                              bool evenColumns, uint32_t titleText)
{
    Catalog catalog;
    GuiServices* gui = getGuiInterface();
    const auto root = getRootLayout();
    auto columns = ReActionLayout::create();
    columns->setOrientation(ReActionLayout::VERTICAL);
    columns->setEvenSize(evenColumns);
    root->add(columns);
    columns->add(attacker);
    columns->add(defender);

    auto frame = createGroup(catalog.getString(TEXT_BATTLE));
    auto status = ReActionLayout::create();
    status->setOrientation(ReActionLayout::VERTICAL);
    status->setBevelStyle(ReActionLayout::THIN_FRAME);
    m_roundField = ReActionField::create(catalog.getString(TEXT_ROUND), *gui->getFont(FIELD_FONT));
    m_phaseField = createPhaseField(gui);
    status->add(m_roundField);
    status->add(m_phaseField);
    frame->add(status);
    frame->setChildWeightedHeight(status, 0);
    m_removeCasualtiesButton = addButton(*frame, catalog.getString(TEXT_REMOVE_CASUALTIES), this);
    // The three buttons share this board as their listener, and the command is what
    // actionPerformed tells them apart by.
    m_removeCasualtiesButton->setCommand(REMOVE_CASUALTIES);
    m_removeWithdrawalsButton = addButton(*frame, catalog.getString(TEXT_REMOVE_WITHDRAWALS), this);
    m_removeWithdrawalsButton->setCommand(REMOVE_WITHDRAWALS);
    m_stopButton = addButton(*frame, catalog.getString(TEXT_STOP), this);
    m_stopButton->setCommand(STOP);
    root->add(frame);

    // From here on messages can reach the board. The fields and buttons already exist by then.
    Messenger::instance().subscribe(m_toolBarKey, {this, &ColumnBattleBoard::abortWithdrawal});
    Messenger::instance().subscribe(m_gameMapKey, {this, &ColumnBattleBoard::gameSpaceChosen});
    setTitle(catalog.getString(titleText));
}

const std::shared_ptr<ReActionButton>& ColumnBattleBoard::getButton(Command command) const noexcept
{
    switch (command) {
    case REMOVE_CASUALTIES:
        return m_removeCasualtiesButton;
    case REMOVE_WITHDRAWALS:
        return m_removeWithdrawalsButton;
    // Covers STOP and any value without a button of its own, so a reference to a member is
    // returned in every case. Before build that member is null.
    default:
        return m_stopButton;
    }
}

void ColumnBattleBoard::showPhase(uint32_t round, const BattlePhase& phase)
{
    m_roundField->setInteger(static_cast<long>(round));
    m_phaseField->setText(getPhaseName(phase));
}

void ColumnBattleBoard::actionPerformed(ActionEvent& event)
{
    // The cast gives null for an event without a source and for a source that is no
    // ReActionButton; neither has a command to read.
    const auto* button = dynamic_cast<const ReActionButton*>(event.getSource());
    if (!button)
        return;
    switch (button->getCommand()) {
    case REMOVE_CASUALTIES:
        removeCasualties();
        break;
    case REMOVE_WITHDRAWALS:
        removeWithdrawals();
        break;
    case STOP:
        getGuiInterface()->requestAccepted(std::make_unique<client::EndBattleRequest>(getTerritoryId()));
        break;
    default:
        break;
    }
}

void ColumnBattleBoard::removeCasualties()
{
    // Sent through sendExplained, as the defender's fire is, whereas beginning a withdrawal and
    // stopping the battle go through requestAccepted.
    sendExplained(getGuiInterface(), std::make_unique<client::RemoveCasualtiesRequest>(getTerritoryId()));
}

void ColumnBattleBoard::beginWithdraw()
{
    getGuiInterface()->requestAccepted(std::make_unique<client::BeginWithdrawRequest>(getTerritoryId()));
}

void ColumnBattleBoard::removeWithdrawals()
{
    // Taken before the request, because the board may be closed or destroyed by the time the
    // answer is there.
    const auto life = getLife();
    const auto response =
        getGuiInterface()->doGetBattleStateRequest(std::make_unique<client::GetBattleStateRequest>(getTerritoryId()));
    // The order counts: isOpen may be called only once life shows that the board still exists. A
    // missing or refused answer leaves the board as it was.
    if (life.expired() || !isOpen() || !response || !response->isAccepted())
        return;
    // With a retreat pending the server still needs a refuge, so the choice starts; otherwise the
    // withdrawal is over and no territory is asked for.
    if (response->isRetreatPending())
        setChoosingRefuge(true);
    else
        endWithdrawal(response->getBattlePhase());
}

// Does nothing with the phase; removeWithdrawals comes here when no retreat is pending.
void ColumnBattleBoard::endWithdrawal(const BattlePhase&) {}

// Switches the board, the game window's part and the flag together, so every start and end of the
// choice should go through here. A game window or part that is null is passed over.
void ColumnBattleBoard::setChoosingRefuge(bool on)
{
    setWindowOption(on);
    if (GameWindowPart* window = getGuiInterface()->getGameWindowPart())
        window->setRefugeWanted(on);
    // The refuge is picked on the map, so the game window comes to the front for the choice and
    // the board comes back after it.
    if (on) {
        if (ReActionWindow* gameWindow = getGuiInterface()->getGameWindow())
            gameWindow->activate();
    } else {
        activate();
    }
    // Set last: until this line gameSpaceChosen still goes by the old value.
    m_choosingRefuge = on;
}

void ColumnBattleBoard::abortWithdrawal(const AbortWithdrawalMessage&, PublisherKey)
{
    // Does not look at the flag first: an abort with no choice running also activates the board
    // and leaves the flag false.
    setChoosingRefuge(false);
}

void ColumnBattleBoard::gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey)
{
    // The subscription lasts as long as the board, so spaces chosen at other times arrive here too
    // and must be ignored, as must a message without a space.
    if (!m_choosingRefuge || !message.getGameSpace())
        return;
    // Copied out before the request, so the id does not depend on the message's space staying
    // alive during it.
    const TerritoryId refuge = message.getGameSpace()->getTerritoryId();
    const auto life = getLife();
    const bool accepted =
        getGuiInterface()->requestAccepted(std::make_unique<client::RemoveWithdrawalsRequest>(getTerritoryId(), refuge));
    // A refused refuge leaves the choice running, and the player can pick another space. As in
    // removeWithdrawals, life is tested before isOpen, since the board may be gone after the
    // request.
    if (accepted && !life.expired() && isOpen())
        setChoosingRefuge(false);
}
