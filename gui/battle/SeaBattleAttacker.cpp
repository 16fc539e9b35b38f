/*
 * Runs the attacker's column of a sea battle, whose rows can carry cargo and a destination. The
 * start view and the attacker's update view both make rows through addAttackerRow, so a stack
 * looks the same whichever view brought it. That function stores the destination on the row. When
 * a chooser later reports a row as marked, unitMarked reads the destination back and shows its
 * name under the lists, and unitsUnmarked clears it.
 */
#include "gui/battle/SeaBattleAttacker.h"

#include "client/views/StartSeaBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "foundation/texts/Catalog.h"
#include "gui/battle/BattleBoard.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/UnmarkBattleUnitsMessage.h"
#include "gui/map/BattleUnitMarkedMessage.h"
#include "gui/render/TerritoryTextIds.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"

namespace {

constexpr uint32_t TEXT_NAVAL_HITS = 103;
constexpr uint32_t PHASE_REMOVE_WITHDRAWALS = 11;
constexpr uint32_t PHASE_ATTACKER_SUBMARINES_WITHDRAW = 12;

} // namespace

SeaBattleAttacker::SeaBattleAttacker(GuiServices* gui, ColumnBattleBoard* board)
    : BattleColumn(gui, board, Side::ATTACKER)
{
    Catalog catalog;
    setOrientation(VERTICAL);
    auto row = ReActionLayout::create();
    add(row);
    auto status = createStatus();
    // Added between the two calls so that the naval hits come after what createStatus puts in and
    // before the casualties.
    m_navalHitsField = BattleBoard::addNumberField(*status, catalog.getString(TEXT_NAVAL_HITS));
    addCasualtiesAndButtons(*status);
    addBeside(*row, createLists(), status);
    m_destinationButton = ReActionButton::create();
    // The button serves as a line of text: it is read-only and gets no command.
    m_destinationButton->setReadOnly(true);
    m_destinationButton->setBevelStyle(ReActionButton::THIN_FRAME);
    add(m_destinationButton);
    setChildWeightedHeight(m_destinationButton, 0);
    // Both lists report to the same two handlers, so a row in either can set or clear the one
    // destination line.
    for (BattleUnitChooser* chooser : {getUnitChooser().get(), getCasualtyChooser().get()}) {
        Messenger::instance().subscribe(chooser, {this, &SeaBattleAttacker::unitMarked});
        Messenger::instance().subscribe(chooser, {this, &SeaBattleAttacker::unitsUnmarked});
    }
}

SeaBattleAttacker::~SeaBattleAttacker()
{
    // Each subscription made in the constructor is ended here with the same chooser and handler,
    // so Messenger keeps no callback into a destroyed column.
    for (BattleUnitChooser* chooser : {getUnitChooser().get(), getCasualtyChooser().get()}) {
        Messenger::instance().unsubscribe(chooser, {this, &SeaBattleAttacker::unitMarked});
        Messenger::instance().unsubscribe(chooser, {this, &SeaBattleAttacker::unitsUnmarked});
    }
}

std::shared_ptr<SeaBattleAttacker> SeaBattleAttacker::create(GuiServices* gui, ColumnBattleBoard* board)
{
    return std::make_shared<SeaBattleAttacker>(gui, board);
}

void SeaBattleAttacker::addAttackerRow(BattleUnitChooser& chooser, const client::SeaAttackerRecord& stack)
{
    const size_t cargo = stack.getCargoCount();
    // An empty stack gets a plain row and returns before the destination is looked at, so its row
    // is given none here.
    if (cargo == 0) {
        chooser.addStack(stack);
        return;
    }
    const auto& first = stack.getCargo(0);
    BattleUnit* row = nullptr;
    // At most two cargo units are drawn. A first entry of size 2 followed by another entry draws
    // the first unit twice and leaves the other out; two entries of size 1 draw one of each; a
    // single entry of size 1 takes the branch below. Entry 1 is read only when the first size is
    // not above 1, and then this condition ensures that it exists.
    if (first.getSize() > 1 || cargo > 1) {
        const auto& second = first.getSize() > 1 ? first : stack.getCargo(1);
        row = chooser.addUnits(stack.getUnitId(), stack.getUnitType(), stack.getNationId(), stack.getSize(),
                               first.getUnitType(), first.getNationId(), second.getUnitType(), second.getNationId());
    } else {
        row = chooser.addUnits(stack.getUnitId(), stack.getUnitType(), stack.getNationId(), stack.getSize(),
                               first.getUnitType(), first.getNationId());
    }
    if (stack.hasDestination())
        row->setTerritoryId(stack.getDestination());
}

void SeaBattleAttacker::startSeaBattle(const client::StartSeaBattleRequest& view)
{
    fillUnits(view.getAttackerCount(), [&view](size_t i) -> const auto& { return view.getAttacker(i); }, addAttackerRow);
}

void SeaBattleAttacker::updateSeaBattle(const client::UpdateSeaBattleRequest& view)
{
    const uint32_t phase = view.getBattlePhase().value();
    // The defender's submarine phase, 13, is not among these, so the attacker's list then shows
    // casualties.
    setShowingWithdrawn(phase == PHASE_REMOVE_WITHDRAWALS || phase == PHASE_ATTACKER_SUBMARINES_WITHDRAW);
}

void SeaBattleAttacker::updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view)
{
    m_navalHitsField->setInteger(static_cast<long>(view.getNavalHits()));
    updateLists(view, addAttackerRow);
}

void SeaBattleAttacker::unitMarked(const BattleUnitMarkedMessage& message, PublisherKey)
{
    const BattleUnit* row = message.getBattleUnit();
    // A message without a row, or a row without a destination, leaves the line as it is; only
    // unitsUnmarked clears it.
    if (!row || !row->hasTerritoryId())
        return;
    Catalog catalog;
    m_destinationButton->setText(catalog.getString(TerritoryNameIds::getTextId(row->getTerritoryId())));
}

void SeaBattleAttacker::unitsUnmarked(const UnmarkBattleUnitsMessage&, PublisherKey)
{
    m_destinationButton->clearText();
}
