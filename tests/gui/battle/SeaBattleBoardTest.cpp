/*
 * Drives the sea battle board with views parsed from XML text and checks what comes of them: the
 * row counts of its choosers, the text dump of the windows and the requests sent to a scripted
 * server. The free functions build the views, the fixture makes a board from a start view, and the
 * tests then hand it phase, attacker and defender updates. Where requests are expected, the script
 * is set up before start(), and endServer() gives the verdict on them.
 */
#include "tests/gui/battle/BattleBoardScreen.h"

#include "client/views/StartSeaBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/texts/Catalog.h"
#include "gui/battle/SeaBattleAttacker.h"
#include "gui/battle/SeaBattleBoard.h"
#include "gui/battle/SeaBattleDefender.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "gui/render/TerritoryTextIds.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/PrivateImage.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace test;

namespace {

constexpr uint32_t TRANSPORT = 10, BATTLESHIP = 8, SUBMARINE = 9, INFANTRY = 1, ARMOUR = 2, AA_GUN = 5;
constexpr uint32_t UK = 4, GERMANY = 1;
// A land territory with a full name, where the cargo is bound.
constexpr uint32_t DESTINATION = 6;

// One cargo entry, without a unit id. Entries are joined by plain concatenation, so
// cargo(INFANTRY, UK, 1) + cargo(ARMOUR, UK, 1) is two entries of one, while cargo(INFANTRY, UK,
// 2) is a single entry of two.
std::string cargo(uint32_t type, uint32_t nation, uint32_t size)
{
    return "<Unit><UnitType>" + std::to_string(type) + "</UnitType><NationId>" + std::to_string(nation)
        + "</NationId><uint32>" + std::to_string(size) + "</uint32></Unit>";
}

// An attacking stack of the sea battle with its destination (999: none) and cargo entries.
std::string seaStack(uint32_t unit, uint32_t type, uint32_t size, uint32_t destination = 999,
                     const std::string& cargoList = "")
{
    return "<Unit><UnitId>" + std::to_string(unit) + "</UnitId><UnitType>" + std::to_string(type)
        + "</UnitType><NationId>" + std::to_string(UK) + "</NationId><uint32>" + std::to_string(size)
        + "</uint32>" + siteOf(destination) + (cargoList.empty() ? "" : "<CargoList>" + cargoList + "</CargoList>")
        + "</Unit>";
}

// Phase 2, round 1: the attackers given, defenders [21, submarine, Germany, 2].
client::StartSeaBattleRequest startView(const std::string& attackers, uint32_t site = SITE, uint32_t phase = 2)
{
    return readBody<client::StartSeaBattleRequest>(
        123, siteOf(site) + "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><uint32>1</uint32>" + FLAGS
                 + "<AttackerList>" + attackers + "</AttackerList><DefenderList>" + stack(21, SUBMARINE, GERMANY, 2)
                 + "</DefenderList>");
}

client::UpdateSeaBattleRequest phase(uint32_t battlePhase, uint32_t site = SITE)
{
    return readBody<client::UpdateSeaBattleRequest>(
        131, siteOf(site) + "<BattlePhase>" + std::to_string(battlePhase) + "</BattlePhase><uint32>2</uint32>");
}

// The three lists are the whole state of the column, not changes to it: a unit found in none of
// them loses its row. The numbers 3, 2 and 1 are the same in each call.
client::UpdateSeaBattleAttackerRequest attacker(const std::string& alive, const std::string& dead,
                                                const std::string& withdrawn, uint32_t site = SITE)
{
    return readBody<client::UpdateSeaBattleAttackerRequest>(
        124, siteOf(site) + "<uint32>3</uint32><uint32>2</uint32><uint32>1</uint32><AliveList>" + alive
                 + "</AliveList><DeadList>" + dead + "</DeadList><WithdrawnList>" + withdrawn + "</WithdrawnList>");
}

client::UpdateSeaBattleDefenderRequest defender(const std::string& alive, const std::string& dead,
                                                const std::string& withdrawn, uint32_t site = SITE)
{
    return readBody<client::UpdateSeaBattleDefenderRequest>(
        80, siteOf(site) + "<uint32>1</uint32><uint32>0</uint32><Alive>" + alive + "</Alive><Dead>" + dead
                + "</Dead><Withdrawn>" + withdrawn + "</Withdrawn>");
}

bool samePixels(const PrivateImage& a, const PrivateImage& b)
{
    const ImageBitMap& x = *a.getBitMap();
    const ImageBitMap& y = *b.getBitMap();
    if (x.getSize().getWidth() != y.getSize().getWidth() || x.getSize().getHeight() != y.getSize().getHeight())
        return false;
    // Four bytes go to a pixel, so a picture 40 wide compares 160 bytes a line. Each image steps
    // by its own bytes per row, and whatever padding follows the visible pixels is left out of the
    // comparison.
    const size_t row = x.getSize().getWidth() * 4;
    for (uint32_t line = 0; line < x.getSize().getHeight(); ++line)
        if (std::memcmp(x.getMemory() + line * x.getBytesPerRow(), y.getMemory() + line * y.getBytesPerRow(), row) != 0)
            return false;
    return true;
}

class SeaBattleBoardTest : public BattleBoardScreen {
protected:
    // The board of the start view, as the start handler makes it: filled, not open.
    SeaBattleBoard& makeBoard(GuiInterface& gui, const std::string& attackers = seaStack(11, BATTLESHIP, 2))
    {
        auto* sea = new SeaBattleBoard(&gui, TerritoryId(SITE), bar.get(), map.get());
        board = sea;
        sea->startSeaBattle(startView(attackers));
        return *sea;
    }
    // The dump's line of the board window.
    std::string boardLine() const
    {
        // Cutting the dump down to one line means that a word such as "hidden" can be looked for
        // without another window's line answering for it. Without a board window the result is
        // empty.
        const std::string shown = dump();
        const size_t line = shown.find("window \"Sea Battle\"");
        return line == std::string::npos ? std::string() : shown.substr(line, shown.find('\n', line) - line);
    }
};

TEST_F(SeaBattleBoardTest, TheStartAndPhaseViewsNameThePhase)
{
    GuiInterface& gui = start();
    SeaBattleBoard& sea = makeBoard(gui);
    EXPECT_FALSE(sea.isOpen());
    refresh();
    EXPECT_NE(dump().find("Sea Battle"), std::string::npos);
    EXPECT_NE(dump().find("Att. Subs. Fire"), std::string::npos) << dump();
    EXPECT_EQ(counts(*sea.getAttacker()->getUnitChooser()), std::vector<uint32_t>{2});
    EXPECT_EQ(counts(*sea.getDefender()->getUnitChooser()), std::vector<uint32_t>{2});
    sea.updateSeaBattle(phase(12));
    EXPECT_NE(dump().find("Att. Subs. Withdraw"), std::string::npos);
    sea.updateSeaBattle(phase(4));
    EXPECT_NE(dump().find("\"Remove Casualties\""), std::string::npos);
    // another site's views change nothing, not even the numbers
    sea.updateSeaBattle(phase(13, 31));
    EXPECT_EQ(dump().find("Def. Subs. Withdraw"), std::string::npos);
    const std::string before = dump();
    // Three empty lists for the board's own site would clear both attacker lists, so counts that
    // stay at 2 show that the view was dropped for its site.
    sea.updateSeaBattleAttacker(attacker("", "", "", 31));
    sea.updateSeaBattleDefender(defender("", "", "", 31));
    sea.startSeaBattle(startView(seaStack(12, TRANSPORT, 1), 31));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(counts(*sea.getAttacker()->getUnitChooser()), std::vector<uint32_t>{2});
    EXPECT_EQ(counts(*sea.getDefender()->getUnitChooser()), std::vector<uint32_t>{2});
    // The same stack of 2 as is already on show: what this view adds is its three numbers, so the
    // dump is expected to change although the rows do not.
    sea.updateSeaBattleAttacker(attacker(seaStack(11, BATTLESHIP, 2), "", ""));
    refresh();
    EXPECT_NE(dump(), before);
}

// A loaded transport always gets a row, its cargo drawn as the map draws it.
TEST_F(SeaBattleBoardTest, EveryTransportGetsARowWithItsCargoPictures)
{
    GuiInterface& gui = start();
    const UnitType transport(TRANSPORT), infantry(INFANTRY), armour(ARMOUR);
    const NationId uk(UK);
    // Two pictures are the most a row is expected to show. One entry of size 4 gives infantry
    // twice, just as size 2 does, and with infantry, armour and an AA gun the third entry goes
    // undrawn.
    struct Case {
        const char* name;
        std::string cargo;
        int pictures; // 0 plain, 1 first only, 2 first and second
        UnitType first, second;
    } cases[] = {
        {"none", "", 0, infantry, infantry},
        {"infantry x1", cargo(INFANTRY, UK, 1), 1, infantry, infantry},
        {"infantry x2", cargo(INFANTRY, UK, 2), 2, infantry, infantry},
        {"infantry x4", cargo(INFANTRY, UK, 4), 2, infantry, infantry},
        {"infantry, armour", cargo(INFANTRY, UK, 1) + cargo(ARMOUR, UK, 1), 2, infantry, armour},
        {"infantry, armour, AA gun", cargo(INFANTRY, UK, 1) + cargo(ARMOUR, UK, 1) + cargo(AA_GUN, UK, 1), 2, infantry,
         armour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete board;
        SeaBattleBoard& sea = makeBoard(gui, seaStack(11, TRANSPORT, 2, DESTINATION, c.cargo));
        BattleUnitChooser& upper = *sea.getAttacker()->getUnitChooser();
        ASSERT_EQ(counts(upper), std::vector<uint32_t>{2});
        // The reference row is made in a chooser of its own with the cargo pictures named
        // outright, so the board's choice of pictures is tested against known arguments and not
        // against a stored image. The row pointer is used while this chooser is alive.
        auto expected = BattleUnitChooser::create(nullptr);
        BattleUnit* reference = c.pictures == 0 ? expected->addUnits(UnitId(1), transport, uk, 2)
            : c.pictures == 1 ? expected->addUnits(UnitId(1), transport, uk, 2, c.first, uk)
                              : expected->addUnits(UnitId(1), transport, uk, 2, c.first, uk, c.second, uk);
        EXPECT_TRUE(samePixels(*rowOf(upper, 0)->getPicture(), *reference->getPicture()));
        // The view gives a destination in all six cases, yet the row is to hold a territory only
        // when there is cargo: the case without cargo must come out as a plain row.
        EXPECT_EQ(rowOf(upper, 0)->hasTerritoryId(), c.pictures != 0);
        // the next update finds the row and only sets its count
        sea.updateSeaBattleAttacker(attacker(seaStack(11, TRANSPORT, 1, DESTINATION, c.cargo), "", ""));
        EXPECT_EQ(counts(upper), std::vector<uint32_t>{1});
    }
}

TEST_F(SeaBattleBoardTest, TheDestinationLineNamesWhereTheCargoUnderThePointerGoes)
{
    GuiInterface& gui = start();
    // Row 0 is the loaded transport and row 1 the battleship, in the order of the list. The
    // battleship has a destination as well but no cargo, which makes its row a plain one.
    SeaBattleBoard& sea = makeBoard(gui, seaStack(11, TRANSPORT, 1, DESTINATION, cargo(INFANTRY, UK, 2))
                                             + seaStack(12, BATTLESHIP, 1, DESTINATION));
    refresh();
    std::string name;
    {
        Catalog catalog;
        name = catalog.getString(TerritoryNameIds::getTextId(TerritoryId(DESTINATION)));
    }
    ASSERT_NE(TerritoryNameIds::getTextId(TerritoryId(DESTINATION)), 0u);
    BattleUnitChooser& upper = *sea.getAttacker()->getUnitChooser();
    const auto shown = [&] { return dump().find("\"" + name + "\"") != std::string::npos; };
    EXPECT_FALSE(shown());
    rowOf(upper, 0)->getPictureButton()->gadgetHelp();
    settle();
    EXPECT_TRUE(shown()) << dump();
    // a plain row changes nothing; the choosers unmark before a mark elsewhere
    rowOf(upper, 1)->getPictureButton()->gadgetHelp();
    settle();
    EXPECT_TRUE(shown());
    upper.unmark();
    settle();
    EXPECT_FALSE(shown());
    rowOf(upper, 0)->getPictureButton()->gadgetHelp();
    // any change of the lists clears it
    sea.updateSeaBattleAttacker(attacker(seaStack(11, TRANSPORT, 1, DESTINATION, cargo(ARMOUR, UK, 1)), "", ""));
    refresh();
    EXPECT_FALSE(shown());
    EXPECT_EQ(counts(upper), std::vector<uint32_t>{1});
    // the lower list's rows tell it too
    sea.updateSeaBattleAttacker(attacker("", seaStack(11, TRANSPORT, 1, DESTINATION, cargo(ARMOUR, UK, 1)), ""));
    refresh();
    BattleUnitChooser& lower = *sea.getAttacker()->getCasualtyChooser();
    ASSERT_EQ(counts(lower), std::vector<uint32_t>{1});
    rowOf(lower, 0)->getPictureButton()->gadgetHelp();
    settle();
    EXPECT_TRUE(shown()) << dump();
    lower.unmark();
    settle();
    EXPECT_FALSE(shown());
}

TEST_F(SeaBattleBoardTest, GoldenBoardWithALoadedTransportAndItsDestination)
{
    GuiInterface& gui = start();
    SeaBattleBoard& sea = makeBoard(gui, seaStack(11, TRANSPORT, 1, DESTINATION,
                                                  cargo(INFANTRY, UK, 1) + cargo(ARMOUR, UK, 1))
                                             + seaStack(12, BATTLESHIP, 2));
    refresh();
    // The help call puts the destination line on the board before the picture is taken, so the
    // golden image covers the two cargo pictures and the line together.
    rowOf(*sea.getAttacker()->getUnitChooser(), 0)->getPictureButton()->gadgetHelp();
    settle();
    test::expectMatchesGolden(*capture(), "sea-board");
}

TEST_F(SeaBattleBoardTest, TheAttackerColumnPressesByPhase)
{
    // The requests in the order of the presses below: unit 11 sends 10 in phase 10, 37 in phase 12
    // and 10 again in phase 13. From the lower list a dead unit sends 11 (unit 12) and a withdrawn
    // one 38 (unit 13).
    serve({{requestEnd(10, 11), 10}, {requestEnd(37, 11), 37}, {requestEnd(38, 13), 38}, {requestEnd(10, 11), 10},
        {requestEnd(11, 12), 11}, {requestEnd(38, 13), 38}});
    GuiInterface& gui = start();
    SeaBattleBoard& sea = makeBoard(gui);
    refresh();
    BattleUnitChooser& upper = *sea.getAttacker()->getUnitChooser();
    BattleUnitChooser& lower = *sea.getAttacker()->getCasualtyChooser();
    sea.updateSeaBattle(phase(10));
    press(upper, 0);
    sea.updateSeaBattleAttacker(attacker(seaStack(11, BATTLESHIP, 1), seaStack(12, BATTLESHIP, 1), ""));
    EXPECT_EQ(counts(upper), std::vector<uint32_t>{1});
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{1});
    // phase 11 empties the lower list once, 12 keeps it, another phase empties it again
    sea.updateSeaBattle(phase(11));
    EXPECT_TRUE(counts(lower).empty());
    // Dead and withdrawn units arrive together, but phase 11 shows just one of the lists: the
    // single row is unit 13, as the 38 sent by the later press confirms.
    sea.updateSeaBattleAttacker(
        attacker(seaStack(11, BATTLESHIP, 1), seaStack(12, BATTLESHIP, 1), seaStack(13, SUBMARINE, 1)));
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{1});
    sea.updateSeaBattle(phase(12));
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{1});
    press(upper, 0);
    press(lower, 0);
    // Leaving the withdrawal phases switches the lower list back to the dead, so the next update's
    // unit 12 can be pressed there.
    sea.updateSeaBattle(phase(13));
    EXPECT_TRUE(counts(lower).empty());
    press(upper, 0);
    sea.updateSeaBattleAttacker(attacker(seaStack(11, BATTLESHIP, 1), seaStack(12, BATTLESHIP, 1), ""));
    press(lower, 0);
    sea.updateSeaBattle(phase(11));
    sea.updateSeaBattleAttacker(attacker(seaStack(11, BATTLESHIP, 1), "", seaStack(13, SUBMARINE, 1)));
    press(lower, 0);
    // three empty lists remove every row
    sea.updateSeaBattleAttacker(attacker("", "", ""));
    EXPECT_TRUE(counts(upper).empty());
    EXPECT_TRUE(counts(lower).empty());
    EXPECT_EQ(endServer(), 0);
}

TEST_F(SeaBattleBoardTest, TheDefenderColumnWithdrawsOnlyInItsSubmarinePhase)
{
    // Unit 21 sends 13 first, and 37 once a phase view has set phase 13. In the lower list the
    // withdrawn unit 22 sends 38 in that phase, and the dead unit 23 sends 14 after it.
    serve({{requestEnd(13, 21), 13}, {requestEnd(37, 21), 37}, {requestEnd(38, 22), 38}, {requestEnd(14, 23), 14}});
    GuiInterface& gui = start();
    auto* sea = new SeaBattleBoard(&gui, TerritoryId(SITE), bar.get(), map.get());
    board = sea;
    // the start view's phase sets no mode
    sea->startSeaBattle(startView(seaStack(11, BATTLESHIP, 2), SITE, 13));
    refresh();
    BattleUnitChooser& upper = *sea->getDefender()->getUnitChooser();
    BattleUnitChooser& lower = *sea->getDefender()->getCasualtyChooser();
    press(upper, 0);
    sea->updateSeaBattleDefender(defender(stack(21, SUBMARINE, GERMANY, 2), stack(23, SUBMARINE, GERMANY, 1), ""));
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{1});
    // The first view of phase 13 sets the withdrawal mode and empties the lower list, which held
    // the dead unit 23. Repeating the phase below changes no mode, so the withdrawn unit 22 keeps
    // its row.
    sea->updateSeaBattle(phase(13));
    EXPECT_TRUE(counts(lower).empty());
    sea->updateSeaBattleDefender(defender(stack(21, SUBMARINE, GERMANY, 1), stack(23, SUBMARINE, GERMANY, 1),
                                          stack(22, SUBMARINE, GERMANY, 1)));
    sea->updateSeaBattle(phase(13));
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{1});
    press(upper, 0);
    press(lower, 0);
    sea->updateSeaBattle(phase(7));
    EXPECT_TRUE(counts(lower).empty());
    sea->updateSeaBattleDefender(defender(stack(21, SUBMARINE, GERMANY, 1), stack(23, SUBMARINE, GERMANY, 1), ""));
    press(lower, 0);
    EXPECT_EQ(endServer(), 0);
}

TEST_F(SeaBattleBoardTest, RemoveWithdrawalsEndsASubmarinePhaseOrChoosesARefuge)
{
    constexpr uint32_t REFUGE = 7;
    const std::string refuge = "<Id>39</Id>" + siteOf(SITE) + siteOf(REFUGE) + "</Zel>";
    // The first six exchanges belong to the four calls in the loop: phases 12 and 13 with false
    // are each followed by request 41, phase 7 with false and phase 13 with true, false by
    // nothing. The fifth call gets phase 13 with true and starts the choice, which takes the two
    // refuge requests; the last exchange serves the round that is cancelled.
    serveScript({{siteRequestEnd(65), battleState(12, false)}, {siteRequestEnd(41), answer(41, true)},
        {siteRequestEnd(65), battleState(13, false)}, {siteRequestEnd(41), answer(41, true)},
        {siteRequestEnd(65), battleState(7, false)}, {siteRequestEnd(65), battleState(13, true, false)},
        {siteRequestEnd(65), battleState(13, true)}, {refuge, answer(39, false)}, {refuge, answer(39, true)},
        {siteRequestEnd(65), battleState(13, true)}});
    GuiInterface& gui = start();
    SeaBattleBoard& sea = makeBoard(gui);
    refresh();
    // a map click while not choosing sends nothing
    clickTerritory(gui, REFUGE);
    for (int press = 0; press < 4; ++press)
        sea.removeWithdrawals();
    EXPECT_FALSE(sea.isChoosingRefuge());
    sea.removeWithdrawals();
    EXPECT_TRUE(sea.isChoosingRefuge());
    EXPECT_TRUE(sea.isOpen());
    // While a refuge is being chosen the board is hidden but still open, so isOpen() alone cannot
    // tell the two states apart.
    EXPECT_TRUE(boardLine().find(" hidden") != std::string::npos) << boardLine();
    // refused, the board goes on choosing; accepted, it is shown again
    clickTerritory(gui, REFUGE);
    EXPECT_TRUE(sea.isChoosingRefuge());
    clickTerritory(gui, REFUGE);
    EXPECT_FALSE(sea.isChoosingRefuge());
    EXPECT_EQ(boardLine().find(" hidden"), std::string::npos) << boardLine();
    // the battle tool's "Cancel" shows it again and sends nothing
    sea.removeWithdrawals();
    EXPECT_TRUE(sea.isChoosingRefuge());
    const AbortWithdrawalMessage abort;
    // Posting the message takes the place of a click on the tool. The script has no exchange left
    // at this point, so a request sent by the cancel would have nothing to match.
    Messenger::instance().post(bar.get(), abort);
    EXPECT_FALSE(sea.isChoosingRefuge());
    EXPECT_EQ(endServer(), 0);
}

} // namespace
