// The menus of both strips follow the views and the connection; each number runs its command.
#include "gui/app/AboutCommand.h"
#include "gui/app/ChangeScreenModeCommand.h"
#include "gui/app/CloseGameCommand.h"
#include "gui/app/ConnectRemoteCommand.h"
#include "gui/app/DisconnectRemoteCommand.h"
#include "gui/map/GameScreen.h"
#include "gui/app/JoinRemoteGameCommand.h"
#include "gui/app/LeaveGameCommand.h"
#include "gui/app/LocalMenuStrip.h"
#include "gui/app/NationalSummaryCommand.h"
#include "gui/app/NewCommand.h"
#include "gui/app/OpenGameCommand.h"
#include "gui/app/QuitLocalCommand.h"
#include "gui/app/QuitRemoteCommand.h"
#include "gui/app/RemoteMenuStrip.h"
#include "gui/app/SaveAsCommand.h"
#include "gui/app/SaveGameCommand.h"
#include "gui/app/SaveSettingsCommand.h"
#include "gui/app/ShowPurchasedCommand.h"
#include "gui/app/SurrenderCommand.h"
#include "gui/toolkit/MenuStrip.h"
#include "gui/toolkit/MenuStripItem.h"
#include "gui/app/EndActionCommand.h"
#include "client/views/CloseViewRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/ViewRequestDispatcher.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/menus/Menu.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/RecordingGameParts.h"
#include "tests/support/GuiCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Request ids that send() wraps in a server document for the dispatcher. Only the remote strip's
// test needs them, because there the core owns the strip; the local strip's test calls the strip's
// methods itself.
constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t START_SEA_BATTLE = 123;
constexpr uint32_t STOP_SEA_BATTLE = 52;
constexpr uint32_t CLOSE_VIEW = 27;

// The items of a strip by state: "+Name" enabled, "-Name" disabled, separators left out.
std::set<std::string> itemStates(MenuStrip& strip)
{
    // A set, so that comparisons ignore menu order. Equal labels in the same state would merge
    // into one entry.
    std::set<std::string> states;
    for (ui::Menu* menu = strip.getMenu(); menu; menu = menu->NextMenu)
        for (ui::MenuItem* item = menu->FirstItem; item; item = item->NextItem)
            if (item->Label)
                states.insert(std::string((item->Flags & ui::ITEMENABLED) ? "+" : "-") + item->Label);
    return states;
}

// The items that carry a command key, with the key, in menu order.
std::vector<std::pair<std::string, char>> commandKeys(MenuStrip& strip)
{
    // A vector, because the order is part of what is compared. Command is read only where COMMSEQ
    // is set, and whether the item is enabled plays no part.
    std::vector<std::pair<std::string, char>> keys;
    for (ui::Menu* menu = strip.getMenu(); menu; menu = menu->NextMenu)
        for (ui::MenuItem* item = menu->FirstItem; item; item = item->NextItem)
            if (item->Label && (item->Flags & ui::COMMSEQ))
                keys.emplace_back(item->Label, item->Command);
    return keys;
}

// The expected counterpart of itemStates: states({"New"}, {"Close"}) gives {"+New", "-Close"}.
// Tests compare the whole set, so an item added to a strip has to be named in one of the two lists
// in each expectation.
std::set<std::string> states(const std::vector<std::string>& enabled, const std::vector<std::string>& disabled)
{
    std::set<std::string> all;
    for (const auto& name : enabled)
        all.insert("+" + name);
    for (const auto& name : disabled)
        all.insert("-" + name);
    return all;
}

// The first two lists hold what stays enabled in every state tested for their strip.
// ACTION_AND_WINDOW switches as a group: enabled while a view is open, in battle too, and disabled
// otherwise.
const std::vector<std::string> LOCAL_ALWAYS = {"New", "Open", "About...", "Quit", "Save Settings"};
const std::vector<std::string> REMOTE_ALWAYS = {"About...", "Quit", "Save Settings"};
const std::vector<std::string> ACTION_AND_WINDOW = {"End Action", "Surrender", "National Summary...", "Purchased Units..."};

// Joins two lists; the left one is taken by value, so the shared constants stay unchanged. A bare
// braced list cannot be an operand of +, which is why the tests spell out the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starts a GUI core with recording game parts and gives tests two ways in: gui() for direct calls,
// and send() for requests that arrive as if from the server.
class MenuStripTest : public ::testing::Test {
protected:
    MenuStripTest()
        : parts(std::make_shared<test::RecordingGameParts>())
    {
        // The core has to be started before the dispatcher is made, since the next line
        // dereferences core.gui.
        core.start(GuiInterface::Programs(), parts);
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
    }
    // Takes the route of a server message: text, parsed document, dispatcher. A strip's reaction
    // to it therefore also proves that the core passes the request on.
    void send(uint32_t id)
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, "")), client::ViewRequestDispatcher::Origin::SERVER);
    }
    GuiInterface& gui() { return *core.gui; }

    // The order of the members matters: the watchdog exists before the core, and the dispatcher,
    // declared last, is destroyed before the core whose GUI it was given.
    Watchdog watchdog;
    test::GuiCore core;
    std::shared_ptr<test::RecordingGameParts> parts;
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

// Walks one strip through three states: no view, a view, and a view with a battle. A battle takes
// away only the two save items; Close stays enabled.
TEST_F(MenuStripTest, TheLocalItemsFollowTheViewAndTheBattles)
{
    // Driven as the core drives it: the core keeps no local strip without a local server.
    LocalMenuStrip strip(gui());
    // The window is handed a pointer to a menu owned by a local variable, so the test has to
    // detach it again before the strip goes out of scope.
    gui().getGameWindow()->setMenuStrip(&strip.getMenu());
    const auto atStart = states(LOCAL_ALWAYS + std::vector<std::string>{"Screen Mode..."},
                                std::vector<std::string>{"Close", "Save", "Save As..."} + ACTION_AND_WINDOW);
    const auto inGame = states(LOCAL_ALWAYS + std::vector<std::string>{"Close", "Save", "Save As..."} + ACTION_AND_WINDOW,
                               {"Screen Mode..."});
    const auto inBattle = states(LOCAL_ALWAYS + std::vector<std::string>{"Close"} + ACTION_AND_WINDOW,
                                 {"Save", "Save As...", "Screen Mode..."});
    EXPECT_EQ(itemStates(strip.getMenu()), atStart);
    strip.openView(client::OpenViewRequest());
    EXPECT_EQ(itemStates(strip.getMenu()), inGame);
    // Each kind of battle has its own pair of requests but the same expected effect, so one loop
    // checks all three; kind only labels a failure.
    const struct {
        const char* kind;
        std::function<void()> start;
        std::function<void()> stop;
    } battles[] = {
        {"land", [&] { strip.startLandBattle(client::StartLandBattleRequest()); },
            [&] { strip.stopLandBattle(client::StopLandBattleRequest()); }},
        {"raid", [&] { strip.startRaidBattle(client::StartRaidBattleRequest()); },
            [&] { strip.stopRaidBattle(client::StopRaidBattleRequest()); }},
        {"sea", [&] { strip.startSeaBattle(client::StartSeaBattleRequest()); },
            [&] { strip.stopSeaBattle(client::StopSeaBattleRequest()); }},
    };
    // Every stop has to restore the in-game state, which is also the starting point for the next
    // row.
    for (const auto& battle : battles) {
        battle.start();
        EXPECT_EQ(itemStates(strip.getMenu()), inBattle) << battle.kind;
        battle.stop();
        EXPECT_EQ(itemStates(strip.getMenu()), inGame) << battle.kind;
    }
    // The kinds are crossed on purpose: a raid's stop request also ends the state that a land
    // battle began, so the strip does not pair stops with starts by kind.
    strip.startLandBattle(client::StartLandBattleRequest());
    strip.stopRaidBattle(client::StopRaidBattleRequest());
    EXPECT_EQ(itemStates(strip.getMenu()), inGame);
    strip.closeView(client::CloseViewRequest());
    EXPECT_EQ(itemStates(strip.getMenu()), atStart);
    // Detaches the menu while the strip still exists; the window belongs to the fixture and
    // outlives it.
    gui().getGameWindow()->setMenuStrip(nullptr);
}

// Here the core makes and drives the strip itself, so connection events and view requests go in
// through the core and only the resulting item states are read.
TEST_F(MenuStripTest, TheRemoteItemsFollowTheConnectionAndTheViewsTheCoreGets)
{
    // The mode comes first: until it is set, getMenuStrip() returns null.
    gui().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    auto* strip = dynamic_cast<RemoteMenuStrip*>(gui().getMenuStrip());
    ASSERT_NE(strip, nullptr);
    MenuStrip& menu = strip->getMenu();
    const auto unconnected = states(REMOTE_ALWAYS + std::vector<std::string>{"Connect...", "Screen Mode..."},
                                    std::vector<std::string>{"Disconnect", "Join", "Leave"} + ACTION_AND_WINDOW);
    EXPECT_EQ(itemStates(menu), unconnected);
    // Connecting swaps Connect for Disconnect and enables Join. Leave stays disabled because no
    // view is open yet.
    gui().postClientConnected();
    EXPECT_EQ(itemStates(menu), states(REMOTE_ALWAYS + std::vector<std::string>{"Disconnect", "Join", "Screen Mode..."},
                                       std::vector<std::string>{"Connect...", "Leave"} + ACTION_AND_WINDOW));
    // An open view swaps Join for Leave, enables the action and window items, and locks Screen
    // Mode.
    send(OPEN_VIEW);
    const auto inGame = states(REMOTE_ALWAYS + std::vector<std::string>{"Disconnect", "Leave"} + ACTION_AND_WINDOW,
                               {"Connect...", "Join", "Screen Mode..."});
    EXPECT_EQ(itemStates(menu), inGame);
    send(START_SEA_BATTLE);
    send(STOP_SEA_BATTLE);
    EXPECT_EQ(itemStates(menu), inGame) << "battles change nothing here";
    // No close request is sent before this, so losing the connection alone has to clear the open
    // view as well.
    gui().postClientDisconnected();
    EXPECT_EQ(itemStates(menu), unconnected) << "the view went with the connection";
    // Connecting again, then opening and closing a view, has to end in the connected state without
    // a game: Join is enabled again and Leave is not.
    gui().postClientConnected();
    send(OPEN_VIEW);
    send(CLOSE_VIEW);
    EXPECT_EQ(itemStates(menu), states(REMOTE_ALWAYS + std::vector<std::string>{"Disconnect", "Join", "Screen Mode..."},
                                       std::vector<std::string>{"Connect...", "Leave"} + ACTION_AND_WINDOW));
}

TEST_F(MenuStripTest, TheGameWindowShowsTheStripOfTheMode)
{
    EXPECT_EQ(gui().getMenuStrip(), nullptr);
    gui().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    ASSERT_NE(gui().getMenuStrip(), nullptr);
    // The attribute is delivered as an integer, so the window pointer is fetched into a uintptr_t
    // and cast back. The check then compares menu pointers, not contents: the window has to show
    // the very menu of the core's strip.
    uintptr_t window = 0;
    ui::getAttr(ui::WINDOW_Window, gui().getGameWindow()->getObject(), &window);
    EXPECT_EQ(ui::windowMenuStrip(reinterpret_cast<ui::Window*>(window)), gui().getMenuStrip()->getMenu().getMenu());
}

// One row of the numbering table: a menu number and the exact command class each strip should make
// for it.
struct Pick {
    int32_t number;
    std::type_index local;
    std::type_index remote;
};

// The keys the menus carry; that a key picks its item is the menu strip's own (the command keys'
// test of the commands).
TEST_F(MenuStripTest, TheItemsCarryTheirCommandKeys)
{
    using Keys = std::vector<std::pair<std::string, char>>;
    // Fresh strips without a view are enough here, since disabled items carry their keys too:
    // Close is listed with 'C' although it is disabled at this point.
    LocalMenuStrip local(gui());
    RemoteMenuStrip remote(gui());
    EXPECT_EQ(commandKeys(local.getMenu()), (Keys{{"New", 'N'}, {"Open", 'O'}, {"Close", 'C'}, {"Save", 'S'},
        {"Save As...", 'A'}, {"About...", '?'}, {"Quit", 'Q'}, {"End Action", 'E'}}));
    EXPECT_EQ(commandKeys(remote.getMenu()), (Keys{{"About...", '?'}, {"Quit", 'Q'}, {"End Action", 'E'}}));
}

// The two strips share only the numbers 6, 12 and 13; elsewhere the same number means different
// commands. Number 7, for example, quits in the local strip but ends the action in the remote one.
TEST_F(MenuStripTest, EveryNumberRunsItsCommand)
{
    // No command can have the type void, so it marks numbers that yield no command. 0 and 14 lie
    // just outside the range, and 11 is a gap in the remote strip only.
    const std::type_index none = typeid(void);
    const std::vector<Pick> picks = {
        {1, typeid(NewCommand), typeid(ConnectRemoteCommand)},
        {2, typeid(OpenGameCommand), typeid(DisconnectRemoteCommand)},
        {3, typeid(CloseGameCommand), typeid(QuitRemoteCommand)},
        {4, typeid(SaveGameCommand), typeid(JoinRemoteGameCommand)},
        {5, typeid(SaveAsCommand), typeid(LeaveGameCommand)},
        {6, typeid(AboutCommand), typeid(AboutCommand)},
        {7, typeid(QuitLocalCommand), typeid(EndActionCommand)},
        {8, typeid(EndActionCommand), typeid(SurrenderCommand)},
        {9, typeid(SurrenderCommand), typeid(NationalSummaryCommand)},
        {10, typeid(NationalSummaryCommand), typeid(ShowPurchasedCommand)},
        {11, typeid(ShowPurchasedCommand), none},
        {12, typeid(SaveSettingsCommand), typeid(SaveSettingsCommand)},
        {13, typeid(ChangeScreenModeCommand), typeid(ChangeScreenModeCommand)},
        {0, none, none},
        {14, none, none},
    };
    LocalMenuStrip local(gui());
    RemoteMenuStrip remote(gui());
    // typeid of the dereferenced pointer gives the dynamic class, not GuiCommand. Null is mapped
    // to none first, because typeid on a dereferenced null pointer throws.
    auto kind = [&](const std::unique_ptr<GuiCommand>& command) -> std::type_index {
        return command ? std::type_index(typeid(*command)) : none;
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.number);
        EXPECT_EQ(kind(local.makeCommand(pick.number)), pick.local);
        EXPECT_EQ(kind(remote.makeCommand(pick.number)), pick.remote);
        // Commands and items have to agree: a number has an item exactly when it makes a command.
        const bool itemExists = pick.local != none;
        EXPECT_EQ(local.getItem(pick.number) != nullptr, itemExists);
        // Keeps the id check from dereferencing null for 0 and 14.
        if (itemExists) {
            EXPECT_EQ(local.getItem(pick.number)->getId(), pick.number);
        }
        EXPECT_EQ(remote.getItem(pick.number) != nullptr, pick.remote != none);
    }
}

} // namespace
