// A human who defends a sea battle in another player's turn, as a network game has it: the built
// Zel-GUI on a display of its own plays only the Axis over TCP, a zel-probe through the server's
// port plays the Allies, and the server echoes every request.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/ShownBoard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>

namespace test {
namespace {

using namespace std::chrono_literals;
using Id = GameMasterRequestId;

constexpr uint32_t SUBMARINE = 9;
// The Soviet submarine of 11 attacks the German submarine and transport in 10 through 81, the
// one sea zone beside 10.
constexpr uint32_t SOVIET_SEA = 11, PASSAGE = 81, SITE = 10;
const std::string BOARD = "Sea Battle";

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Whether the dump shows the board's window, and not hidden.
bool boardShown(const std::string& dump)
{
    const auto at = dump.find("window \"" + BOARD + "\"");
    return at != std::string::npos && dump.substr(at, dump.find('\n', at) - at).find(" hidden") == std::string::npos;
}

// What a press on the board changes.
std::string boardKey(const ShownBoard& board)
{
    std::string key = board.field("Round:") + "/" + board.field("Phase:");
    for (size_t list = 0; list < board.listCount(); ++list)
        for (const uint32_t count : board.counts(list))
            key += "/" + std::to_string(list) + ":" + std::to_string(count);
    return key + "/" + board.field("Casualties:", 0) + "/" + board.field("Casualties:", 1);
}

class DefenderOnDesktopTest : public E2eTest {
protected:
    DefenderOnDesktopTest()
    {
        ::alarm(8 * 60);
        ::setenv("ZEL_DICE_SEED", "7", 1);
        m_server = startServer();
        ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        EXPECT_EQ(echo.wait(), 0) << echo.errors();
    }
    ~DefenderOnDesktopTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // The opening, but for the British ships of 81: the sea zone is free for a withdrawal.
    std::string openingWithAFreePassage()
    {
        std::string game = fileText(ZEL_FIXTURES_DIR "/standard-new-game.zel");
        const std::string at = field("TerritoryId", PASSAGE) + "<NationId>";
        for (size_t unit = game.find("<Unit>"); unit != std::string::npos; unit = game.find("<Unit>", unit)) {
            const size_t end = game.find("</Unit>", unit) + 7;
            if (game.substr(unit, end - unit).find(at) != std::string::npos)
                game.erase(unit, end - unit);
            else
                unit = end;
        }
        const std::string path = m_logs.path() + "/free-passage.zel";
        std::ofstream(path, std::ios::binary) << game;
        return path;
    }

    // The guest connects over TCP through the remote dialog and joins the Axis.
    void joinTheAxis()
    {
        ::setenv("ZEL_TCP_PORT", std::to_string(m_server->tcpPort()).c_str(), 1);
        axis = std::make_unique<DesktopDriver>(m_logs.path(), ZEL_GUI);
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ASSERT_TRUE(axis->clickGadget("Choose Mode", "Connect to Network Game")) << axis->errors();
        axis->waitIdle();
        ASSERT_TRUE(axis->pickMenuItem("Client", "Connect...")) << axis->dump();
        ASSERT_TRUE(axis->waitForGadget("Remote Connection", "0.0.0.0")) << axis->dump();
        axis->retype(7, "127.0.0.1");
        ASSERT_TRUE(axis->clickGadget("Remote Connection", "Connect")) << axis->dump();
        axis->waitIdle();
        ASSERT_TRUE(axis->pickMenuItem("Game", "Join")) << axis->dump();
        ASSERT_TRUE(axis->clickGadget("Choose Nations", "Axis")) << axis->dump();
    }

    // The Allies' request, accepted.
    void allied(const GameMasterRequestId& request, const std::string& body = "")
    {
        const Exchange exchange = allies->ask(request, body);
        ASSERT_TRUE(exchange.accepted()) << request.value() << " " << body << ": " << exchange.response.value_or("none");
    }

    // The Soviet submarine's attack, to the battle begun at the site.
    void sovietAttack(uint32_t submarine)
    {
        allied(Id::END_ACTION);
        allied(Id::END_ACTION);
        const Exchange begun = allies->ask(Id::BEGIN_MOVE, field("UnitId", submarine));
        ASSERT_TRUE(begun.accepted()) << begun.response.value_or("none");
        std::smatch id;
        ASSERT_TRUE(std::regex_search(*begun.response, id, std::regex("<UnitMoveId>[0-9]+</UnitMoveId>")));
        for (const uint32_t step : {PASSAGE, SITE})
            allied(Id::MOVE_TO_TERRITORY, id.str() + field("TerritoryId", step));
        allied(Id::END_MOVE, id.str());
        allied(Id::END_ACTION);
        allied(Id::BEGIN_BATTLE, field("TerritoryId", SITE));
    }

    // Clicks the box and waits until the board shows something else (or not at all).
    void press(const std::optional<DumpBox>& box, const std::string& before)
    {
        ASSERT_TRUE(box) << axis->dump();
        axis->click(box->left + box->width / 2, box->top + box->height / 2);
        settle(before);
    }
    // Waits until the board changed from the key given, then until it stays.
    void settle(const std::string& before)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            const ShownBoard board(axis->dump(), BOARD);
            if (!boardShown(axis->dump()) || boardKey(board) != before)
                break;
            std::this_thread::sleep_for(100ms);
        }
        axis->waitIdle();
        std::this_thread::sleep_for(300ms);
        axis->waitIdle();
    }

    // The defender's withdrawal: its submarine's row pressed until the board lists it withdrawn,
    // then "Remove Withdrawals"; the board gives way to the map.
    void withdrawTheSubmarine(const ShownBoard& shown)
    {
        for (size_t row = 0; row < shown.counts(2).size(); ++row) {
            const ShownBoard board(axis->dump(), BOARD);
            if (!board.counts(3).empty())
                break;
            press(board.picture(2, row), boardKey(board));
        }
        const ShownBoard withdrawn(axis->dump(), BOARD);
        ASSERT_EQ(withdrawn.counts(3), std::vector<uint32_t>{1}) << axis->dump();
        press(withdrawn.button("Remove Withdrawals"), boardKey(withdrawn));
        ASSERT_FALSE(boardShown(axis->dump())) << "the map is to be clicked: " << axis->dump();
    }

    // The requests the server echoed until none came for a while.
    std::vector<std::string> echoed()
    {
        std::vector<std::string> requests;
        while (const auto line = m_server->program().nextLine(1500ms))
            if (line->find("<Type>GameMasterRequest</Type>") != std::string::npos)
                requests.push_back(*line);
        return requests;
    }

    std::unique_ptr<ProbeClient> allies;
    std::unique_ptr<DesktopDriver> axis;
};

} // namespace

// The Soviet Union attacks Germany's submarine in its own turn; the player of the Axis, at the
// desktop, withdraws the submarine in the defender's withdrawal phase and clicks the sea zone it
// retreats to on the map, which the server takes.
TEST_F(DefenderOnDesktopTest, TheDefenderWithdrawsASubmarineToARefugeInTheAttackersTurn)
{
    allies = client("allies", Transport::PORT);
    allied(Id::OPEN_GAME, textBody(openingWithAFreePassage()));
    allied(Id::JOIN_GAME, nationList(ALLIED_NATIONS));
    ASSERT_NO_FATAL_FAILURE(joinTheAxis());
    const auto submarine = axis->waitForMapThing("marker", [](const MapThing& t) {
        return t.territory == SOVIET_SEA && t.type == SUBMARINE;
    }, 60s);
    ASSERT_TRUE(submarine) << axis->dump();
    ASSERT_NO_FATAL_FAILURE(sovietAttack(submarine->id));
    ASSERT_TRUE(axis->waitForGadget(BOARD, "Stop")) << axis->dump();
    settle("");

    bool withdrew = false;
    for (int step = 0; step < 40 && !withdrew; ++step) {
        const ShownBoard board(axis->dump(), BOARD);
        ASSERT_TRUE(board.shown()) << axis->dump();
        const std::string phase = board.field("Phase:"), key = boardKey(board);
        const std::string site = field("TerritoryId", SITE);
        const bool defenderChooses = board.field("Casualties:", 1) != board.field("Hits:", 1);
        ASSERT_EQ(board.field("Casualties:", 0), board.field("Hits:", 0)) << "the attacker takes no hit: " << phase;
        if (phase == "Att. Subs. Fire" || phase == "Attacker Fires") {
            allied(Id::FIRE_ATTACKER, site);
        } else if (defenderChooses) {
            // the transport goes first, the submarine is to withdraw
            press(board.picture(2, board.counts(2).size() - 1), key);
            continue;
        } else if (phase == "Defender Fires") {
            press(board.button("Fire", 1), key);
            continue;
        } else if (phase == "Remove Casualties") {
            if (!allies->ask(Id::REMOVE_CASUALTIES, site).accepted())
                press(board.button("Remove Casualties"), key);
            continue;
        } else if (phase == "Att. Subs. Withdraw") {
            allied(Id::GET_BATTLE_STATE, site);
            allied(Id::END_WITHDRAW, site);
        } else if (phase == "Def. Subs. Withdraw") {
            ASSERT_NO_FATAL_FAILURE(withdrawTheSubmarine(board));
            withdrew = true;
        } else {
            FAIL() << "the battle went on without the defender's withdrawal: " << phase << "\n" << axis->dump();
        }
        if (HasFatalFailure())
            return;
        if (!withdrew)
            settle(key);
    }
    ASSERT_TRUE(withdrew);
    echoed();

    // The refuge: the one free sea zone beside the battle.
    ASSERT_TRUE(axis->clickMapThing(axis->mapDump().territory(PASSAGE))) << axis->dump();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!boardShown(axis->dump()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(boardShown(axis->dump())) << "the board comes back: " << axis->dump();
    const std::string removal = "<Id>" + std::to_string(Id::REMOVE_WITHDRAWALS.value()) + "</Id>"
                              + field("TerritoryId", SITE) + field("TerritoryId", PASSAGE);
    bool sent = false;
    for (const std::string& request : echoed())
        sent = sent || request.find(removal) != std::string::npos;
    EXPECT_TRUE(sent) << "the echo holds " << removal;
    EXPECT_TRUE(axis->mapDump().marker(PASSAGE, SUBMARINE)) << "the submarine is in its refuge: " << axis->dump();
}

} // namespace test
