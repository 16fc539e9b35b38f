#pragma once

#include "gui/battle/BattleColumn.h"

#include <memory>

class BattleUnitMarkedMessage;
class ColumnBattleBoard;
class UnmarkBattleUnitsMessage;

namespace client {
class SeaAttackerRecord;
class StartSeaBattleRequest;
class UpdateSeaBattleAttackerRequest;
class UpdateSeaBattleRequest;
} // namespace client

// The attacker's half of a sea battle board: as the land one, with the naval hits and, under the
// lists, a line naming the territory that the cargo of the stack under the pointer is bound for.
// Loaded stacks show their cargo on their row. The lower list shows the withdrawn stacks while
// the battle removes withdrawals or the attacker withdraws submarines.
class SeaBattleAttacker : public BattleColumn {
public:
    SeaBattleAttacker(GuiServices* gui, ColumnBattleBoard* board);
    ~SeaBattleAttacker() override;

    static std::shared_ptr<SeaBattleAttacker> create(GuiServices* gui, ColumnBattleBoard* board);

    void startSeaBattle(const client::StartSeaBattleRequest& view);
    void updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view);
    // Switches the lower list between casualties and withdrawn stacks by the phase.
    void updateSeaBattle(const client::UpdateSeaBattleRequest& view);
    void unitMarked(const BattleUnitMarkedMessage& message, PublisherKey key);
    void unitsUnmarked(const UnmarkBattleUnitsMessage& message, PublisherKey key);

    // The row of one attacking stack, always made: the cargo drawn on it as the map draws it (the
    // first entry's unit, then that unit again when more than one of it is carried, else the
    // second entry's), with the cargo's destination.
    static void addAttackerRow(BattleUnitChooser& chooser, const client::SeaAttackerRecord& stack);

    const std::shared_ptr<ReActionButton>& getDestinationButton() const noexcept { return m_destinationButton; }

private:
    std::shared_ptr<ReActionField> m_navalHitsField;
    std::shared_ptr<ReActionButton> m_destinationButton;
};
