// The client core's handlers of the land, sea and raid battles' views. The board is held before it
// is told to start, so that the views for it that follow find it; each handler tests its
// condition before it reads anything.

#include "gui/app/GuiInterface.h"

#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/ViewReading.h"
#include "foundation/xml/XmlReader.h"
#include "gui/app/GameWindowMenuStrip.h"
#include "gui/battle/BattleBoardPart.h"
#include "gui/map/GameWindowPart.h"

#include <exception>

namespace {

// The menus learn of each battle that starts or stops.
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StartLandBattleRequest& view) { strip.startLandBattle(view); }
// One overload for each start and stop view lets startBattle and stopBattle call a single name:
// the View they are instantiated with picks the menu entry. A view type without an overload here
// would not compile in those templates.
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StartSeaBattleRequest& view) { strip.startSeaBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StartRaidBattleRequest& view) { strip.startRaidBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StopLandBattleRequest& view) { strip.stopLandBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StopSeaBattleRequest& view) { strip.stopSeaBattle(view); }
void tellMenuStrip(GameWindowMenuStrip& strip, const client::StopRaidBattleRequest& view) { strip.stopRaidBattle(view); }

} // namespace

// The steps common to the three kinds of battle; what differs comes in as member pointers: the
// factory of the board, the board's own start and the window's entry. View must offer
// getTerritoryId, since the factory needs the territory.
template <typename View>
void GuiInterface::startBattle(XmlReader& reader,
                               std::unique_ptr<BattleBoardPart> (GameParts::*make)(GuiInterface&, const TerritoryId&),
                               void (BattleBoardPart::*start)(const View&), void (GameWindowPart::*entry)(const View&))
{
    // One field holds the board whatever the kind of battle, so a start that comes while a board
    // is held is dropped: a sea battle cannot replace a land battle that has not been stopped. The
    // reader is left untouched.
    if (!m_viewOpen || m_battleBoard)
        return;
    View view;
    // Read before anything is made: if this throws, there is still no board, and neither the
    // window nor the menus have heard of a battle.
    client::readViewRecord(reader, view);
    m_battleBoard = (m_parts.get()->*make)(*this, view.getTerritoryId());
    // The factory may give no board; the window and the menus are told of the battle all the same.
    if (m_battleBoard)
        (m_battleBoard.get()->*start)(view);
    (m_gameWindow.get()->*entry)(view);
    // The menu strip is optional, unlike the game window, which is used without a test once the
    // view is open.
    if (m_menuStrip)
        tellMenuStrip(*m_menuStrip, view);
}

// Hands the view to the board alone; the window and the menus take no part in updates. The guard
// asks only whether a board is held, not which kind of battle it was made for.
template <typename View>
void GuiInterface::updateBattle(XmlReader& reader, void (BattleBoardPart::*update)(const View&))
{
    if (!m_viewOpen || !m_battleBoard)
        return;
    View view;
    // The view is filled completely before the board sees it, so a record that fails to read
    // leaves the board as it was.
    client::readViewRecord(reader, view);
    (m_battleBoard.get()->*update)(view);
}

// The battle ends on the screen even when its view cannot be read: the board goes, and the window
// (the battle tool, the menus) learns of the end, from an empty view; the failure then passes on.
template <typename View>
void GuiInterface::stopBattle(XmlReader& reader, void (GameWindowPart::*entry)(const View&))
{
    if (!m_viewOpen || !m_battleBoard)
        return;
    // Held by pointer so that a half-filled view can be thrown away and a new one put in its
    // place.
    auto view = std::make_unique<View>();
    // Stays null when the reading succeeds, which is what the test at the end relies on.
    std::exception_ptr failure;
    try {
        client::readViewRecord(reader, *view);
    } catch (...) {
        // The exception must be taken inside the catch block; after it there is no current
        // exception left to keep.
        failure = std::current_exception();
        // The failed read may have filled some fields already. A fresh view makes sure that the
        // window and the menus get default values and not a mixture.
        view = std::make_unique<View>();
    }
    // The view belongs to this method and not to the board, so it is still good for the window and
    // the menus after the board has ended.
    endPart(m_battleBoard);
    (m_gameWindow.get()->*entry)(*view);
    if (m_menuStrip)
        tellMenuStrip(*m_menuStrip, *view);
    // Passed on last, so the caller still sees the failure but every part has been told by then.
    // With an unreadable record the order is: board ended, window told, menus told, exception
    // thrown.
    if (failure)
        std::rethrow_exception(failure);
}

void GuiInterface::handleStartLandBattle(XmlReader& reader)
{
    // The view type is named explicitly and must match the parameter of both entries; a pointer to
    // the sea battle's entry here would not compile.
    startBattle<client::StartLandBattleRequest>(reader, &GameParts::makeLandBattleBoard, &BattleBoardPart::startLandBattle,
                                               &GameWindowPart::startLandBattle);
}

void GuiInterface::handleUpdateLandBattleAttacker(XmlReader& reader)
{
    // Attacker, defender and the battle as a whole have separate views, each with its own entry on
    // the board.
    updateBattle<client::UpdateLandBattleAttackerRequest>(reader, &BattleBoardPart::updateLandBattleAttacker);
}

void GuiInterface::handleUpdateLandBattleDefender(XmlReader& reader)
{
    updateBattle<client::UpdateLandBattleDefenderRequest>(reader, &BattleBoardPart::updateLandBattleDefender);
}

void GuiInterface::handleUpdateLandBattle(XmlReader& reader)
{
    updateBattle<client::UpdateLandBattleRequest>(reader, &BattleBoardPart::updateLandBattle);
}

void GuiInterface::handleStopLandBattle(XmlReader& reader)
{
    stopBattle<client::StopLandBattleRequest>(reader, &GameWindowPart::stopLandBattle);
}

void GuiInterface::handleStartSeaBattle(XmlReader& reader)
{
    // Same path as the land battle: the sea board is made for the view's territory, started, and
    // then the window and the menus are told.
    startBattle<client::StartSeaBattleRequest>(reader, &GameParts::makeSeaBattleBoard, &BattleBoardPart::startSeaBattle,
                                               &GameWindowPart::startSeaBattle);
}

void GuiInterface::handleUpdateSeaBattleAttacker(XmlReader& reader)
{
    updateBattle<client::UpdateSeaBattleAttackerRequest>(reader, &BattleBoardPart::updateSeaBattleAttacker);
}

void GuiInterface::handleUpdateSeaBattleDefender(XmlReader& reader)
{
    updateBattle<client::UpdateSeaBattleDefenderRequest>(reader, &BattleBoardPart::updateSeaBattleDefender);
}

void GuiInterface::handleUpdateSeaBattle(XmlReader& reader)
{
    updateBattle<client::UpdateSeaBattleRequest>(reader, &BattleBoardPart::updateSeaBattle);
}

void GuiInterface::handleStopSeaBattle(XmlReader& reader)
{
    stopBattle<client::StopSeaBattleRequest>(reader, &GameWindowPart::stopSeaBattle);
}

void GuiInterface::handleStartRaidBattle(XmlReader& reader)
{
    startBattle<client::StartRaidBattleRequest>(reader, &GameParts::makeRaidBattleBoard, &BattleBoardPart::startRaidBattle,
                                               &GameWindowPart::startRaidBattle);
}

void GuiInterface::handleUpdateRaidBattle(XmlReader& reader)
{
    // A raid is updated through this single view, where land and sea battles also have one for
    // each side.
    updateBattle<client::UpdateRaidBattleRequest>(reader, &BattleBoardPart::updateRaidBattle);
}

void GuiInterface::handleStopRaidBattle(XmlReader& reader)
{
    // No board entry is passed for a stop: the board is simply ended, and only the window and the
    // menus receive the view.
    stopBattle<client::StopRaidBattleRequest>(reader, &GameWindowPart::stopRaidBattle);
}
