/*
 * Lets the core keep using a board that may delete itself at any time. The holder stores a plain
 * pointer beside a weak pointer to the board's life token, and each operation goes through
 * getBoard, which gives null once the token has expired. Ownership moves once: the holder must
 * free the board until its window has opened, and from then on the window does.
 */
#include "gui/battle/BattleBoardHolder.h"

#include "gui/battle/BattleBoard.h"

// The board must not be null, as its life token is fetched at once.
BattleBoardHolder::BattleBoardHolder(BattleBoard* board) noexcept
    : m_board(board)
    , m_life(board->getLife())
{
}

BattleBoardHolder::~BattleBoardHolder()
{
    BattleBoard* board = getBoard();
    if (!board)
        return;
    // A board never opened has no closing window to free it, so it is deleted here. An opened one
    // is only hidden: closing frees it, and a delete as well would free it twice.
    if (!m_opened)
        delete board;
    else
        board->setVisible(false);
}

BattleBoard* BattleBoardHolder::getBoard() const noexcept
{
    // The token is tested first because m_board keeps its old address after the board is freed.
    return m_life.expired() ? nullptr : m_board;
}

ReActionWindow* BattleBoardHolder::getWindow() noexcept
{
    return getBoard();
}

bool BattleBoardHolder::isOpen() const noexcept
{
    const BattleBoard* board = getBoard();
    return board && board->isOpen();
}

void BattleBoardHolder::setVisible(bool visible)
{
    BattleBoard* board = getBoard();
    if (!board)
        return;
    // an open window frees its board as it closes
    board->setVisible(visible);
    // Asks the window instead of assuming success: if showing did not open it, m_opened is false
    // and the destructor still deletes the board. Hiding leaves the flag alone.
    if (visible)
        m_opened = board->isOpen();
}

void BattleBoardHolder::reattach()
{
    if (BattleBoard* board = getBoard())
        board->reattach();
}

void BattleBoardHolder::startLandBattle(const client::StartLandBattleRequest& view)
{
    // forward looks the board up anew for each view, so a view that comes after the board closed
    // is dropped. The call is virtual and reaches the derived board's version.
    forward(&BattleBoard::startLandBattle, view);
}

void BattleBoardHolder::startRaidBattle(const client::StartRaidBattleRequest& view)
{
    forward(&BattleBoard::startRaidBattle, view);
}

void BattleBoardHolder::startSeaBattle(const client::StartSeaBattleRequest& view)
{
    forward(&BattleBoard::startSeaBattle, view);
}

void BattleBoardHolder::updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    forward(&BattleBoard::updateLandBattleAttacker, view);
}

void BattleBoardHolder::updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    forward(&BattleBoard::updateLandBattleDefender, view);
}

void BattleBoardHolder::updateLandBattle(const client::UpdateLandBattleRequest& view)
{
    forward(&BattleBoard::updateLandBattle, view);
}

void BattleBoardHolder::updateRaidBattle(const client::UpdateRaidBattleRequest& view)
{
    forward(&BattleBoard::updateRaidBattle, view);
}

void BattleBoardHolder::updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view)
{
    forward(&BattleBoard::updateSeaBattleAttacker, view);
}

void BattleBoardHolder::updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view)
{
    forward(&BattleBoard::updateSeaBattleDefender, view);
}

void BattleBoardHolder::updateSeaBattle(const client::UpdateSeaBattleRequest& view)
{
    forward(&BattleBoard::updateSeaBattle, view);
}
