/*
 * Describes the menus as a table of rows and keeps their items in step with the game. View and
 * battle notices arrive as overridden methods, which switch groups of items on or off, and
 * makeCommand turns an item's number into the command to run. Opening or closing a view switches
 * the game items together and the screen mode the opposite way, while battles touch only the two
 * saving items.
 */
#include "LocalMenuStrip.h"

#include "AboutCommand.h"
#include "ChangeScreenModeCommand.h"
#include "CloseGameCommand.h"
#include "NationalSummaryCommand.h"
#include "NewCommand.h"
#include "OpenGameCommand.h"
#include "QuitLocalCommand.h"
#include "SaveAsCommand.h"
#include "SaveGameCommand.h"
#include "SaveSettingsCommand.h"
#include "ShowPurchasedCommand.h"
#include "SurrenderCommand.h"

#include "gui/app/EndActionCommand.h"

namespace {

// These numbers tie a row of ROWS to setEnabled and to the switch in makeCommand. A new item needs
// a row and a case, and a place in setViewOpen if it depends on an open game.
enum Number : int32_t {
    NEW = 1,
    OPEN = 2,
    CLOSE = 3,
    SAVE = 4,
    SAVE_AS = 5,
    ABOUT = 6,
    QUIT = 7,
    END_ACTION = 8,
    SURRENDER = 9,
    NATIONAL_SUMMARY = 10,
    PURCHASED_UNITS = 11,
    SAVE_SETTINGS = 12,
    SCREEN_MODE = 13,
};

using Row = CommandMenuStrip::Row;

// The seven rows ending in false are the same seven that setViewOpen(false) disables, so the strip
// starts in the state of no open view.
const Row ROWS[] = {
    {Row::TITLE, 4},
    {Row::ITEM, 5, 22, NEW},
    {Row::SEPARATOR},
    {Row::ITEM, 14, 27, OPEN},
    {Row::ITEM, 13, 26, CLOSE, false},
    {Row::SEPARATOR},
    {Row::ITEM, 15, 28, SAVE, false},
    {Row::ITEM, 16, 29, SAVE_AS, false},
    {Row::SEPARATOR},
    {Row::ITEM, 6, 23, ABOUT},
    {Row::SEPARATOR},
    {Row::ITEM, 7, 24, QUIT},
    {Row::TITLE, 8},
    {Row::ITEM, 9, 25, END_ACTION, false},
    {Row::ITEM, 10, 0, SURRENDER, false},
    {Row::TITLE, 11},
    {Row::ITEM, 12, 0, NATIONAL_SUMMARY, false},
    {Row::ITEM, 313, 0, PURCHASED_UNITS, false},
    {Row::TITLE, 80},
    {Row::ITEM, 96, 0, SCREEN_MODE},
    {Row::SEPARATOR},
    {Row::ITEM, 81, 0, SAVE_SETTINGS},
};

} // namespace

LocalMenuStrip::LocalMenuStrip(GuiInterface& gui)
    : CommandMenuStrip(gui, ROWS)
{
}

// Opening enables saving as well, so a battle start has to come after it to take saving away
// again.
void LocalMenuStrip::setViewOpen(bool open)
{
    setEnabled({CLOSE, SAVE, SAVE_AS, END_ACTION, SURRENDER, NATIONAL_SUMMARY, PURCHASED_UNITS}, open);
    setEnabled({SCREEN_MODE}, !open);
}

// Leaves Close and the action items alone, which stay usable during a battle.
void LocalMenuStrip::setSavingAllowed(bool allowed)
{
    setEnabled({SAVE, SAVE_AS}, allowed);
}

void LocalMenuStrip::closeView(const client::CloseViewRequest&)
{
    setViewOpen(false);
}

void LocalMenuStrip::openView(const client::OpenViewRequest&)
{
    setViewOpen(true);
}

// The three kinds of battle share one state and are not counted: the latest start or stop decides.
void LocalMenuStrip::startLandBattle(const client::StartLandBattleRequest&)
{
    setSavingAllowed(false);
}

void LocalMenuStrip::startRaidBattle(const client::StartRaidBattleRequest&)
{
    setSavingAllowed(false);
}

void LocalMenuStrip::startSeaBattle(const client::StartSeaBattleRequest&)
{
    setSavingAllowed(false);
}

void LocalMenuStrip::stopLandBattle(const client::StopLandBattleRequest&)
{
    setSavingAllowed(true);
}

void LocalMenuStrip::stopRaidBattle(const client::StopRaidBattleRequest&)
{
    setSavingAllowed(true);
}

void LocalMenuStrip::stopSeaBattle(const client::StopSeaBattleRequest&)
{
    setSavingAllowed(true);
}

// Makes a fresh command on each call, owned by the caller. A number without a case gives null.
std::unique_ptr<GuiCommand> LocalMenuStrip::makeCommand(int32_t number) const
{
    switch (number) {
    case NEW:
        return std::make_unique<NewCommand>();
    case OPEN:
        return std::make_unique<OpenGameCommand>();
    case CLOSE:
        return std::make_unique<CloseGameCommand>(false);
    case SAVE:
        return std::make_unique<SaveGameCommand>();
    case SAVE_AS:
        return std::make_unique<SaveAsCommand>();
    case ABOUT:
        return std::make_unique<AboutCommand>();
    case QUIT:
        return std::make_unique<QuitLocalCommand>();
    case END_ACTION:
        return std::make_unique<EndActionCommand>();
    case SURRENDER:
        return std::make_unique<SurrenderCommand>();
    case NATIONAL_SUMMARY:
        return std::make_unique<NationalSummaryCommand>();
    case PURCHASED_UNITS:
        return std::make_unique<ShowPurchasedCommand>();
    case SAVE_SETTINGS:
        return std::make_unique<SaveSettingsCommand>();
    case SCREEN_MODE:
        return std::make_unique<ChangeScreenModeCommand>();
    default:
        return nullptr;
    }
}
