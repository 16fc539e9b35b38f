// A human's whole game against a robot, as a user plays it: the built Zel-GUI on a display of its
// own, the built Zel-Server with its echo of requests on, the Axis played by the reference robot
// the client starts, every action of the human a click or a key sent with xdotool.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ShownBoard.h"

#include "platform/display/BitMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test {
namespace {

using namespace std::chrono_literals;

// The chooser's list drops below it; its rows are the font's height and their padding.
constexpr int CHOOSER_ROW = 18;
// The echo of an action has come once no request came for this long after it.
constexpr auto ECHO_QUIET = 1500ms;
const GoldenTolerance SCREEN_TOLERANCE{2, 0};
// Of the standard map and its units.
constexpr uint32_t KARELIA = 67, RUSSIA = 77, ANGLO_EGYPT_SUDAN = 37, LIBYA = 68, EASTERN_USA = 41, ALGERIA = 3,
                   FRENCH_EQUATORIAL_AFRICA = 45;
constexpr uint32_t INFANTRY = 1, ARMOUR = 2, BOMBER = 7;
// The request ids of a battle board's presses.
constexpr int STOP_BATTLE = 8, ATTACKER_FIRES = 9, ATTACKER_CASUALTY = 10, DEFENDER_FIRES = 12,
              DEFENDER_CASUALTY = 13, REMOVE_CASUALTIES = 16, END_ACTION = 22,
              REMOVE_WITHDRAWALS = 65;

// The screen box of the (first) gadget with the id in the window of that title.
std::optional<DumpBox> gadgetById(const std::string& dump, const std::string& title, int id)
{
    const std::string mark = " id=" + std::to_string(id) + " ";
    return findLineInDump(dump, title, [&](const std::string& line) {
        return line.find("gadget ") != std::string::npos && line.find(mark) != std::string::npos;
    });
}

// What a battle board shows of its sides: the numbers after "Hits:" and "Casualties:", the
// attacker's first, and the unit buttons of the attacker's frame; and its phase.
struct BoardState {
    std::vector<int> numbers;
    std::vector<DumpBox> attackerUnits;
    std::vector<DumpBox> defenderUnits;
    std::string phase;
};

BoardState boardState(const std::string& dump, const std::string& title)
{
    BoardState board;
    std::istringstream lines(dump);
    std::string line;
    std::optional<DumpBox> window;
    bool takeNumber = false, takePhase = false;
    const auto textOf = [](const std::string& line) {
        const auto start = line.find(" text=\"");
        return start == std::string::npos ? std::string() : line.substr(start + 7, line.rfind('"') - start - 7);
    };
    while (std::getline(lines, line)) {
        if (line.rfind("window ", 0) == 0 || line.rfind("map ", 0) == 0) {
            window = line.rfind("window \"" + title + "\"", 0) == 0 ? boxOfLine(line) : std::nullopt;
            continue;
        }
        if (!window)
            continue;
        const std::string text = textOf(line);
        if (line.find("image label.image") != std::string::npos) {
            takeNumber = text == "Hits:" || text == "Casualties:";
            takePhase = text == "Phase:";
            continue;
        }
        if (line.find("gadget button.gadget") == std::string::npos)
            continue;
        if (takeNumber)
            board.numbers.push_back(std::stoi(text));
        else if (takePhase)
            board.phase = text;
        else if ((board.numbers.empty() || board.numbers.size() == 2) && text.empty()
                 && line.find(" readonly") == std::string::npos) {
            auto box = boxOfLine(line);
            box->left += window->left;
            box->top += window->top;
            (board.numbers.empty() ? board.attackerUnits : board.defenderUnits).push_back(*box);
        }
        takeNumber = takePhase = false;
    }
    return board;
}

// The screen box of the button (a gadget that is not read-only) showing the text in the window.
// The screen box of the first unit in the purchase dialog's second row of units, the purchased
// ones: the rows are the layouts three deep in the window, their units four deep.
std::optional<DumpBox> firstPurchased(const std::string& dump)
{
    int rows = 0;
    return findLineInDump(dump, "Purchase Units", [&](const std::string& line) {
        const size_t depth = line.find_first_not_of(' ') / 2;
        if (depth == 3 && line.find("gadget layout") != std::string::npos)
            ++rows;
        return rows == 2 && depth == 4;
    });
}

std::optional<DumpBox> buttonInDump(const std::string& dump, const std::string& title, const std::string& text,
                                    int skip = 0)
{
    std::istringstream lines(dump);
    std::string line;
    std::optional<DumpBox> window;
    while (std::getline(lines, line)) {
        if (line.rfind("window ", 0) == 0 || line.rfind("map ", 0) == 0)
            window = line.rfind("window \"" + title + "\"", 0) == 0 ? boxOfLine(line) : std::nullopt;
        else if (window && line.find(" readonly") == std::string::npos && line.find(" text=\"" + text + "\"") != std::string::npos
                 && skip-- == 0) {
            auto box = boxOfLine(line);
            box->left += window->left;
            box->top += window->top;
            return box;
        }
    }
    return std::nullopt;
}

// The request document of an echoed line, without its XML declaration.
std::string documentOf(const std::string& line)
{
    const auto start = line.find("<Zel>");
    return start == std::string::npos ? line : line.substr(start);
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class GameAgainstRobotTest : public E2eTest {
protected:
    // Whether the robot may send requests of its own while the human's action is echoed.
    enum class Echo { HUMAN, WITH_ROBOT };

    GameAgainstRobotTest()
    {
        // A whole game takes minutes under the sanitizers: the fixture's watchdog gets longer.
        ::alarm(19 * 60);
        ::setenv("ZEL_DICE_SEED", "7", 1);
        m_server = startServer();
        ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        EXPECT_EQ(echo.wait(), 0) << echo.errors();
    }
    ~GameAgainstRobotTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    void clickBox(const std::optional<DumpBox>& box)
    {
        ASSERT_TRUE(box) << client->dump();
        client->click(box->left + box->width / 2, box->top + box->height / 2);
    }
    // Clicks the button once it shows.
    void press(const std::string& title, const std::string& text, int skip = 0)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        std::optional<DumpBox> box;
        while (!(box = buttonInDump(client->dump(), title, text, skip)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(box) << text << " does not show: " << state();
        clickBox(box);
    }
    void clickGadget(const std::string& title, int id) { clickBox(gadgetById(client->dump(), title, id)); }
    // Opens the chooser and clicks the row of its list.
    void choose(const std::string& title, int id, int row)
    {
        const auto box = gadgetById(client->dump(), title, id);
        ASSERT_TRUE(box) << client->dump();
        clickBox(box);
        client->waitIdle();
        client->click(box->left + box->width / 2, box->top + box->height + 1 + row * CHOOSER_ROW + CHOOSER_ROW / 2);
        client->waitIdle();
    }

    bool waitForPhase(const std::string& title, const std::string& phase)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (boardState(client->dump(), title).phase == phase)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // The side's first unit row is clicked until its casualties equal its hits.
    void chooseCasualties(const std::string& title, bool attacker = true)
    {
        const size_t side = attacker ? 0 : 2;
        for (int click = 0; click < 20; ++click) {
            const BoardState board = boardState(client->dump(), title);
            ASSERT_GE(board.numbers.size(), side + 2) << state();
            if (board.numbers[side + 1] >= board.numbers[side])
                return;
            const auto& units = attacker ? board.attackerUnits : board.defenderUnits;
            ASSERT_FALSE(units.empty()) << state();
            const DumpBox& unit = units.front();
            client->click(unit.left + unit.width / 2, unit.top + unit.height / 2);
            client->waitIdle();
        }
        FAIL() << "the casualties did not reach the hits: " << state();
    }

    // The board of the battle under way, or none.
    std::optional<std::string> battleShown()
    {
        const std::string now = client->dump();
        for (const char* title : {"Land Battle", "Sea Battle", "Strategic Bombing Raid"})
            if (hasWindow(now, title))
                return std::string(title);
        return std::nullopt;
    }
    // What the board shows that a press changes.
    static std::string boardKey(const ShownBoard& board)
    {
        return board.field("Round:") + "/" + board.field("Phase:") + "/" + board.field("Hits:", 0) + "/"
             + board.field("Casualties:", 0) + "/" + board.field("Hits:", 1) + "/" + board.field("Casualties:", 1);
    }
    // Fights the board's battle to its end for the human's side (the attacker's column 0, the
    // defender's 1), as each of its phases comes: Fire; casualties by rows until "Casualties:"
    // equals "Hits:", then Remove Casualties (or Fire, for the defender); Remove Withdrawals;
    // Stop. The robot's phases are waited through; of what is echoed meanwhile, the press's own
    // request alone is the human's.
    void fightBattle(const std::string& title, size_t column)
    {
        const std::string side = column == 0 ? "attacker" : "defender";
        std::string acted;
        const auto deadline = std::chrono::steady_clock::now() + 5min;
        while (std::chrono::steady_clock::now() < deadline) {
            const ShownBoard board(client->dump(), title);
            if (!board.shown())
                return;
            const std::string phase = board.field("Phase:");
            if (boardKey(board) == acted) {
                std::this_thread::sleep_for(200ms);
                continue;
            }
            const bool firing = column == 0 ? phase == "Attacker Fires" || phase == "Att. Subs. Fire"
                                            : phase == "Defender Fires" || phase == "Antiaircraft Fire";
            const bool withdrawing = phase == (column == 0 ? "Att. Subs. Withdraw" : "Def. Subs. Withdraw");
            std::string name = title + ", " + side + ": " + phase;
            std::function<void()> action;
            // The request each press sends.
            std::optional<int> request;
            if (phase == "Stop") {
                action = [&] { clickBox(board.button("Stop")); };
                request = STOP_BATTLE;
            } else if (phase == "Remove Casualties" || (column == 1 && firing)) {
                if (board.field("Casualties:", column) != board.field("Hits:", column) && board.firstUnit(column)) {
                    name += " casualty";
                    action = [&] { clickBox(board.firstUnit(column)); };
                    request = column == 0 ? ATTACKER_CASUALTY : DEFENDER_CASUALTY;
                } else if (phase == "Remove Casualties") {
                    action = [&] { clickBox(board.button("Remove Casualties")); };
                    request = REMOVE_CASUALTIES;
                } else {
                    action = [&] { clickBox(board.button("Fire", 1)); };
                    request = DEFENDER_FIRES;
                }
            } else if (firing) {
                action = [&] { clickBox(board.button("Fire", 0)); };
                request = ATTACKER_FIRES;
            } else if (withdrawing) {
                action = [&] { clickBox(board.button("Remove Withdrawals")); };
                request = REMOVE_WITHDRAWALS;
            }
            if (!action) {
                std::this_thread::sleep_for(200ms);
                continue;
            }
            acted = boardKey(board);
            act(name, action, Echo::WITH_ROBOT, true, request);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        FAIL() << "the battle did not end: " << state();
    }

    // The robot's turn, to the research of the human's nation next: every battle that shows
    // is fought for the defender.
    void robotTurn(const std::string& next)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10min;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string now = client->dump();
            if (hasWindow(now, "R&D") && now.find("readonly text=\"" + next + "\"") != std::string::npos)
                return;
            if (const auto title = battleShown())
                ASSERT_NO_FATAL_FAILURE(fightBattle(*title, 1));
            else
                std::this_thread::sleep_for(500ms);
        }
        FAIL() << "the robot's turn did not end: " << state();
    }

    // The nation and the phase the game window's bar shows: its first two labels.
    std::pair<std::string, std::string> barShows()
    {
        std::istringstream lines(client->dump());
        std::string line;
        std::vector<std::string> labels;
        while (std::getline(lines, line) && labels.size() < 2) {
            const auto start = line.find(" readonly text=\"");
            if (line.find("gadget button.gadget") != std::string::npos && start != std::string::npos)
                labels.push_back(line.substr(start + 16, line.rfind('"') - start - 16));
        }
        labels.resize(2);
        return {labels[0], labels[1]};
    }
    // Research ended without attempts and one infantry bought.
    void researchAndPurchase(const std::string& nation)
    {
        act(nation + " research: End Action", [&] {
            ASSERT_TRUE(client->clickGadget("R&D", "End Action"));
            ASSERT_TRUE(client->waitForGadget("Purchase Units", "End Action")) << state();
        });
        act(nation + " purchase: press", [&] { clickGadget("Purchase Units", 5); });
        act(nation + " purchase: End Action", [&] { ASSERT_TRUE(client->clickGadget("Purchase Units", "End Action")); });
    }
    // The turn's phases from where it stands to its income, each ended with End Action but
    // placement, whose units go into the territory.
    void finishTurn(const std::string& nation, const std::string& territory)
    {
        for (int phase = 0; phase < 10; ++phase) {
            const auto [shown, name] = barShows();
            ASSERT_EQ(shown, nation) << state();
            if (unitsToPlace() > 0) {
                ASSERT_NO_FATAL_FAILURE(place(territory));
                continue;
            }
            if (name == "Collect Income") {
                act(nation + " income: End Action", [&] { press("", "End Action"); }, Echo::WITH_ROBOT, true, END_ACTION);
                return;
            }
            act(nation + " " + name + ": End Action", [&] { press("", "End Action"); });
        }
        FAIL() << "the turn did not reach its income: " << state();
    }
    // A turn of the human's nation that attacks nowhere.
    void quietTurn(const std::string& nation, const std::string& territory)
    {
        ASSERT_NO_FATAL_FAILURE(researchAndPurchase(nation));
        ASSERT_NO_FATAL_FAILURE(finishTurn(nation, territory));
    }
    // One move by clicks: the marker of the unit of the type standing in the territory, each
    // territory of the path in turn, "End".
    void moveUnit(const std::string& step, uint32_t from, uint32_t type, const std::vector<uint32_t>& path)
    {
        const auto unit = client->mapDump().marker(from, type);
        ASSERT_TRUE(unit) << "no unit of type " << type << " in " << from << ": " << state();
        act(step + ": marker", [&] { ASSERT_TRUE(client->clickMarker(unit->id)); });
        for (const uint32_t territory : path)
            act(step + ": territory", [&] { ASSERT_TRUE(client->clickMapThing(client->mapDump().territory(territory))); });
        act(step + ": End", [&] { ASSERT_TRUE(client->clickGadget("", "End")); });
    }
    // The combat movement of one attack along the path, and its battle at the path's end fought
    // for the attacker, to the end of the combat phase.
    void attack(const std::string& nation, uint32_t from, uint32_t type, const std::vector<uint32_t>& path)
    {
        ASSERT_NO_FATAL_FAILURE(moveUnit(nation + " combat movement", from, type, path));
        act(nation + " combat movement: End Action", [&] { ASSERT_TRUE(client->clickGadget("", "End Action")); });
        act(nation + " combat: battle site", [&] {
            ASSERT_TRUE(client->clickMapThing(client->mapDump().territory(path.back())));
        }, Echo::WITH_ROBOT);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        std::optional<std::string> board;
        while (!(board = battleShown()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(board) << "no battle in " << path.back() << ": " << state();
        ASSERT_NO_FATAL_FAILURE(fightBattle(*board, 0));
        act(nation + " combat: End Action", [&] { press("", "End Action"); });
    }
    // Scrolls the map by a drag of the pointer across it, from a point clear of its markers: a
    // negative distance brings the east into view. A held press becomes a drag only some timer
    // ticks after it, and what the pointer moves before that scrolls nothing; so the pointer rocks
    // by a pixel until the view follows it, and goes back to where the view is as it was before
    // it moves on: the drag scrolls by the whole distance however fast the client and the driver
    // run.
    void dragMap(int distance)
    {
        const MapDump map = client->mapDump();
        ASSERT_TRUE(map.gadget) << state();
        const int x = distance < 0 ? map.gadget->left + map.gadget->width - 40 : map.gadget->left + 40;
        int y = map.gadget->top + map.gadget->height - 40;
        const auto onMarker = [&](int top) {
            return map.find("marker", [&](const MapThing& m) {
                return x >= m.box.left && x < m.box.left + m.box.width && top >= m.box.top && top < m.box.top + m.box.height;
            });
        };
        while (onMarker(y) && y > map.gadget->top + 40)
            y -= 10;
        const auto viewAfterMove = [&](int to) {
            client->moveTo(to, y);
            client->waitIdle();
            return client->mapDump().view;
        };
        client->press(x, y);
        client->waitIdle();
        const std::string still = client->mapDump().view;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        int rock = x + 1;
        while (viewAfterMove(rock) == still) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the press never became a drag: " << state();
            rock = rock == x ? x + 1 : x;
        }
        // The drag began at the other of the two pixels, unless the view showed the move late.
        int start = rock == x ? x + 1 : x;
        if (viewAfterMove(start) != still)
            start = rock;
        ASSERT_EQ(viewAfterMove(start), still) << state();
        const int step = distance < 0 ? -10 : 10;
        for (int moved = step; std::abs(moved) <= std::abs(distance); moved += step)
            client->moveTo(start + moved, y);
        client->release();
        client->waitIdle();
    }
    // The R&D dialog's number of attempts, typed into its field and committed with Return.
    void setResearchAttempts(int attempts)
    {
        const auto field = findLineInDump(client->dump(), "R&D", [](const std::string& line) {
            return line.find("integer.gadget") != std::string::npos;
        });
        ASSERT_NO_FATAL_FAILURE(clickBox(field));
        client->waitIdle();
        client->retype(4, std::to_string(attempts));
        client->key("Return");
    }

    // The next round begins with the Soviet Union's research. A figure to report, not a target:
    // the round's wall time, the robot's turns included.
    void roundEnded(int round, std::chrono::steady_clock::time_point start)
    {
        ASSERT_TRUE(client->waitForGadget("R&D", "End Action", 60s)) << state();
        EXPECT_EQ(barShows().first, "U.S.S.R.") << state();
        std::printf("game A: round %d took %.1f s\n", round,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::fflush(stdout);
    }

    // The units left to place: the number under the chooser's picture; 0 when it shows none.
    int unitsToPlace()
    {
        std::istringstream lines(client->dump());
        std::string line;
        bool placing = false;
        while (std::getline(lines, line)) {
            if (line.find("text=\"Place Units\"") != std::string::npos)
                placing = true;
            else if (placing && line.find("text=\"End Action\"") != std::string::npos)
                return 0;
            else if (placing && line.find(" readonly text=\"") != std::string::npos) {
                const auto start = line.find(" text=\"") + 7;
                const std::string text = line.substr(start, line.rfind('"') - start);
                if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
                    return std::stoi(text);
            }
        }
        return 0;
    }
    // Every unit of the chooser into the territory, one click each, then End Action.
    void place(const std::string& territory)
    {
        for (int click = 0; click < 20 && unitsToPlace() > 0; ++click)
            act("placement: " + territory, [&] { ASSERT_TRUE(client->clickTerritory(territory)) << state(); });
        EXPECT_EQ(unitsToPlace(), 0) << state();
        act("placement: End Action", [&] { press("", "End Action"); });
    }

    // The request lines the server echoed until none came for the quiet time.
    std::vector<std::string> echoed()
    {
        std::vector<std::string> requests;
        while (const auto line = m_server->program().nextLine(ECHO_QUIET))
            if (line->find("<Type>GameMasterRequest</Type>") != std::string::npos)
                requests.push_back(documentOf(*line));
        return requests;
    }

    // One action of the human: what the server echoed after it goes into the list under the
    // step's name, and is compared with the list's golden at the end.
    // idle: false where the client stays busy, in a dialog shown while its request waits.
    // only: in the robot's turn, where its own requests come in any number and order, the first
    // echoed request of that request id alone is the human's and kept.
    void act(const std::string& step, const std::function<void()>& action, Echo echo = Echo::HUMAN, bool idle = true,
             std::optional<int> only = std::nullopt)
    {
        drainRobot();
        action();
        if (idle)
            client->waitIdle(60s);
        m_requests += (echo == Echo::HUMAN ? "# " : "# (with the robot) ") + step + "\n";
        const std::string mark = only ? "<Id>" + std::to_string(*only) + "</Id>" : "";
        bool kept = false;
        for (const std::string& request : echoed()) {
            if (only && (kept || request.find(mark) == std::string::npos))
                continue;
            m_requests += request + "\n";
            kept = true;
        }
    }
    // What the robot sent while the human waited is not the human's.
    void drainRobot()
    {
        while (m_server->program().nextLine(10ms)) {
        }
    }

    // The human's lists must equal the golden's; with the robot, the golden's lines must come
    // in their order among the others.
    void expectRequestsMatchGolden()
    {
        const GoldenPlace place = defaultGoldenPlace();
        const std::string golden = place.goldenDirectory + "/e2e-human-requests.txt";
        std::ofstream(place.outputDirectory + "/e2e-human-requests.actual.txt", std::ios::binary) << m_requests;
        if (place.update) {
            std::ofstream(golden, std::ios::binary) << m_requests;
            return;
        }
        const auto expected = steps(fileText(golden));
        const auto actual = steps(m_requests);
        ASSERT_EQ(expected.size(), actual.size()) << "steps of " << golden << "; see "
                                                  << place.outputDirectory + "/e2e-human-requests.actual.txt";
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& [name, lines] = expected[i];
            SCOPED_TRACE(name);
            EXPECT_EQ(actual[i].first, name);
            if (name.rfind("(with the robot)", 0) != 0) {
                EXPECT_EQ(actual[i].second, lines);
                continue;
            }
            size_t next = 0;
            for (const std::string& line : actual[i].second)
                if (next < lines.size() && line == lines[next])
                    ++next;
            EXPECT_EQ(next, lines.size()) << "the human's requests in order";
        }
    }
    static std::vector<std::pair<std::string, std::vector<std::string>>> steps(const std::string& text)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> result;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("# ", 0) == 0)
                result.emplace_back(line.substr(2), std::vector<std::string>{});
            else if (!result.empty() && !line.empty())
                result.back().second.push_back(line);
        }
        return result;
    }

    // The screen as the client last presented it, once it is idle, against the golden.
    void expectScreenMatchesGolden(const std::string& name, bool idle = true)
    {
        if (idle)
            client->waitIdle(60s);
        else
            std::this_thread::sleep_for(2s);
        const std::vector<uint8_t> png = client->capture();
        const std::string path = m_logs.path() + "/" + name + ".png";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        const auto shown = readPng(path);
        ASSERT_TRUE(shown) << name;
        expectMatchesGolden(*shown, name, SCREEN_TOLERANCE);
    }

    // What the client shows and said, for a failure.
    std::string state() { return client->dump() + "\nclient: " + client->errors() + "\nserver: " + m_server->program().errors(); }


    std::unique_ptr<DesktopDriver> client;
    std::string m_requests;
};

TEST_F(GameAgainstRobotTest, AHumanPlaysTheAlliesAgainstTheReferenceRobot)
{
    client = std::make_unique<DesktopDriver>(m_logs.path(), ZEL_GUI);
    act("Single Player Game", [&] { ASSERT_TRUE(client->clickGadget("Choose Mode", "Single Player Game")) << state(); });
    act("New", [&] {
        client->key("ctrl+n");
        ASSERT_TRUE(client->waitForGadget("Configure Players", "Play")) << state();
    });
    // Germany and Japan are played by the robot of the script.
    for (const int chooser : {3, 4})
        choose("Configure Players", chooser, 1);
    {
        // The getfile gadget's button at its right end.
        const auto script = gadgetById(client->dump(), "Configure Players", 5);
        ASSERT_TRUE(script);
        client->click(script->left + script->width - 13, script->top + script->height / 2);
    }
    ASSERT_TRUE(client->waitForGadget("Select a file", "OK")) << state();
    client->type("Scripts/Reference.lua");
    ASSERT_TRUE(client->clickGadget("Select a file", "OK"));
    act("Play", [&] {
        ASSERT_TRUE(client->clickGadget("Configure Players", "Play"));
        ASSERT_TRUE(client->waitForGadget("R&D", "End Action", 60s)) << state();
    }, Echo::WITH_ROBOT);
    expectScreenMatchesGolden("e2e-opening");

    // Round 1, the Soviet Union.
    const auto turnStart = std::chrono::steady_clock::now();
    act("research: End Action", [&] {
        ASSERT_TRUE(client->clickGadget("R&D", "End Action"));
        ASSERT_TRUE(client->waitForGadget("Purchase Units", "End Action")) << state();
    });
    expectScreenMatchesGolden("e2e-purchase");
    // Three infantry and an armour, then one infantry sold again.
    for (const int button : {5, 5, 5, 8})
        act("purchase: press", [&] { clickGadget("Purchase Units", button); });
    act("purchase: sale", [&] { clickBox(firstPurchased(client->dump())); });
    act("purchase: End Action", [&] {
        ASSERT_TRUE(client->clickGadget("Purchase Units", "End Action"));
    });
    {
        const auto armour = client->mapDump().marker(KARELIA, ARMOUR);
        ASSERT_TRUE(armour) << state();
        act("combat movement: marker", [&] { ASSERT_TRUE(client->clickMarker(armour->id)); });
        act("combat movement: territory", [&] { ASSERT_TRUE(client->clickTerritory("Eastern Europe")); });
        act("combat movement: End", [&] { ASSERT_TRUE(client->clickGadget("", "End")); });
        EXPECT_TRUE(client->mapDump().find("move", [](const MapThing&) { return true; })) << "the move stays on the map";
    }
    act("combat movement: End Action", [&] { ASSERT_TRUE(client->clickGadget("", "End Action")); });
    act("combat: battle site", [&] { ASSERT_TRUE(client->clickTerritory("Eastern Europe")); }, Echo::WITH_ROBOT);
    act("land battle: Fire", [&] { clickGadget("Land Battle", 15); }, Echo::WITH_ROBOT);
    ASSERT_TRUE(waitForPhase("Land Battle", "Remove Casualties")) << state();
    expectScreenMatchesGolden("e2e-land-battle");
    act("land battle: casualty", [&] { chooseCasualties("Land Battle"); });
    act("land battle: Remove Casualties", [&] { press("Land Battle", "Remove Casualties"); },
        Echo::WITH_ROBOT);
    act("land battle: Stop", [&] { press("Land Battle", "Stop"); }, Echo::WITH_ROBOT);
    act("combat: End Action", [&] { press("", "End Action"); });
    act("non-combat movement: End Action", [&] { press("", "End Action"); });
    place("Karelia S.S.R.");
    // A figure to report, not a target: the turn's wall time, clicks and waits for idle included.
    std::printf("game A: the Soviet Union's first turn took %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - turnStart).count());
    std::fflush(stdout);
    act("income: End Action", [&] { press("", "End Action"); }, Echo::WITH_ROBOT, true, END_ACTION);

    // Germany's turn, the robot's: its battles against the human are fought on the human's
    // boards too, until the United Kingdom's research begins.
    const auto robotStart = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(robotTurn("U.K."));
    std::printf("game A: Germany's first turn, the robot's, took %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - robotStart).count());
    std::fflush(stdout);
    const auto ukStart = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(quietTurn("U.K.", "United Kingdom"));
    std::printf("game A: the United Kingdom's first turn took %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - ukStart).count());
    std::fflush(stdout);
    // Japan's turn, the robot's.
    ASSERT_NO_FATAL_FAILURE(robotTurn("U.S.A."));

    ASSERT_NO_FATAL_FAILURE(quietTurn("U.S.A.", "Eastern U.S.A."));
    ASSERT_NO_FATAL_FAILURE(roundEnded(1, turnStart));

    // Round 2, the Soviet Union: two research attempts first. Germany's turn, the robot's,
    // follows it.
    const auto round2Start = std::chrono::steady_clock::now();
    act("round 2 research: attempts", [&] { ASSERT_NO_FATAL_FAILURE(setResearchAttempts(2)); });
    // The dice give no breakthrough: the purchase follows.
    act("round 2 research: End Action", [&] {
        ASSERT_TRUE(client->clickGadget("R&D", "End Action"));
        ASSERT_TRUE(client->waitForGadget("Purchase Units", "End Action")) << state();
    });
    for (const int button : {5, 5, 8})
        act("round 2 purchase: press", [&] { clickGadget("Purchase Units", button); });
    act("round 2 purchase: sale", [&] { clickBox(firstPurchased(client->dump())); });
    act("round 2 purchase: End Action", [&] { ASSERT_TRUE(client->clickGadget("Purchase Units", "End Action")); });
    // Germany took Karelia in its first turn: the armour of Russia, east of the map's first
    // view, goes back in.
    ASSERT_NO_FATAL_FAILURE(dragMap(-300));
    ASSERT_NO_FATAL_FAILURE(attack("U.S.S.R.", RUSSIA, ARMOUR, {KARELIA}));
    ASSERT_NO_FATAL_FAILURE(finishTurn("U.S.S.R.", "Russia"));
    ASSERT_NO_FATAL_FAILURE(robotTurn("U.K."));
    // The map back at its west end, where it stays; the United Kingdom attacks Libya with the
    // armour of Anglo-Egypt Sudan.
    for (int drag = 0; drag < 2; ++drag)
        ASSERT_NO_FATAL_FAILURE(dragMap(400));
    ASSERT_NO_FATAL_FAILURE(researchAndPurchase("U.K."));
    ASSERT_NO_FATAL_FAILURE(attack("U.K.", ANGLO_EGYPT_SUDAN, ARMOUR, {LIBYA}));
    ASSERT_NO_FATAL_FAILURE(finishTurn("U.K.", "United Kingdom"));
    // Japan's turn, the robot's.
    ASSERT_NO_FATAL_FAILURE(robotTurn("U.S.A."));
    ASSERT_NO_FATAL_FAILURE(researchAndPurchase("U.S.A."));
    // The bomber of Eastern U.S.A. flies over the Atlantic and Algeria to Germany's units in
    // French Equatorial Africa, a flight it may end only with Anglo-Egypt Sudan's landing in
    // reach; it falls in the battle.
    ASSERT_NO_FATAL_FAILURE(attack("U.S.A.", EASTERN_USA, BOMBER, {35, 79, 9, ALGERIA, FRENCH_EQUATORIAL_AFRICA}));
    ASSERT_NO_FATAL_FAILURE(finishTurn("U.S.A.", "Eastern U.S.A."));
    ASSERT_NO_FATAL_FAILURE(roundEnded(2, round2Start));

    // The Soviet Union gives up, in its turn.
    act("Surrender", [&] {
        // The menus are the game window's: a click on its bar's nation makes it the active one.
        ASSERT_TRUE(client->clickGadget("", "U.S.S.R.")) << state();
        client->waitIdle();
        ASSERT_TRUE(client->pickMenuItem("Action", "Surrender")) << state();
        ASSERT_TRUE(client->waitForGadget("", "Yes")) << state();
    });
    act("Surrender: Yes", [&] {
        press("Question", "Yes");
        ASSERT_TRUE(client->waitForText("Axis wins!", 60s)) << state();
    }, Echo::WITH_ROBOT, false);

    const std::string over = client->dump();
    EXPECT_NE(over.find("Surrender Victory"), std::string::npos) << over;
    // The Game Over dialog shows while the surrender waits for its answer: the client is not idle.
    expectScreenMatchesGolden("e2e-game-over", false);
    act("Game Over: Ok", [&] { ASSERT_TRUE(client->clickGadget("", "Ok")) << state(); });

    expectRequestsMatchGolden();
}

} // namespace
} // namespace test
