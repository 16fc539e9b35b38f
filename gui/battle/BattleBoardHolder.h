#pragma once

#include "gui/battle/BattleBoardPart.h"
#include "gui/battle/BattleBoard.h"

#include <memory>

// The core's hold on a battle board. The board's open window frees the board when it closes
// (after the handler on the stack has returned when it closes from inside one); a board whose
// window never opened is freed with its holder. Once the board is gone the holder does nothing.
class BattleBoardHolder final : public BattleBoardPart {
public:
    // Takes over the board.
    explicit BattleBoardHolder(BattleBoard* board) noexcept;
    ~BattleBoardHolder() override;
    BattleBoardHolder(const BattleBoardHolder&) = delete;
    BattleBoardHolder& operator=(const BattleBoardHolder&) = delete;

    // Null once the board is gone.
    BattleBoard* getBoard() const noexcept;

    ReActionWindow* getWindow() noexcept override;
    bool isOpen() const noexcept override;
    void setVisible(bool visible) override;
    void reattach() override;
    void startLandBattle(const client::StartLandBattleRequest& view) override;
    void startRaidBattle(const client::StartRaidBattleRequest& view) override;
    void startSeaBattle(const client::StartSeaBattleRequest& view) override;
    void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view) override;
    void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view) override;
    void updateLandBattle(const client::UpdateLandBattleRequest& view) override;
    void updateRaidBattle(const client::UpdateRaidBattleRequest& view) override;
    void updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view) override;
    void updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view) override;
    void updateSeaBattle(const client::UpdateSeaBattleRequest& view) override;

private:
    template <class View>
    void forward(void (BattleBoard::*operation)(const View&), const View& view)
    {
        if (BattleBoard* board = getBoard())
            (board->*operation)(view);
    }

    BattleBoard* m_board;
    std::weak_ptr<const void> m_life;
    // From its first open on, the window frees the board.
    bool m_opened = false;
};
