// Two built Zel-GUI clients, each on a display of its own, play one game on the built Zel-Server
// as two users on two machines would: the host through the server's local port, the other over
// TCP through the remote connection dialog.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ShownBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace test {
namespace {

using namespace std::chrono_literals;

// From the middle of a unit's button in the purchase dialog to the top of its cost below.
constexpr int COST_TO_BUTTON = 21;

constexpr const char* INFANTRY_COST = "3";
constexpr const char* ARMOUR_COST = "5";

// How far left of a move handle's centre a click adds a unit to the move.
constexpr int HANDLE_SIDE = 5;

// A stack as the map shows it: a unit type in a territory.
struct Stack {
    uint32_t territory;
    uint32_t type;
};
const Stack SOVIET_SUBMARINE{11, 9};
const Stack SOVIET_INFANTRY{22, 1};
const Stack GERMAN_BOMBER{49, 7};
const Stack GERMAN_INFANTRY{68, 1};
const Stack GERMAN_ARMOUR{68, 2};
const Stack GERMAN_RESERVE{101, 1};
// The Soviet industrial complex the bomber raids.
const Stack SOVIET_COMPLEX{67, 3};
// The territories with the industrial complexes the purchases are placed on.
constexpr uint32_t SOVIET_FACTORY = 77;
constexpr uint32_t GERMAN_FACTORY = 49;
// Where a German bomber that came through the raid flies home.
constexpr uint32_t BOMBER_HOME = 36;

constexpr const char* CONNECTION_LOST = "Server connection has been lost";

// The lines the game window's chat list shows, "|" between them.
std::string chatList(const std::string& dump)
{
    static const std::regex LIST("\n  +gadget listbrowser\\.gadget [^\n]* text=\"([^\n]*)\"\n");
    std::smatch match;
    return std::regex_search(dump, match, LIST) ? match[1].str() : std::string();
}

// The screen box of the game window's chat field, the string gadget after the "Chat:" label.
std::optional<DumpBox> chatField(const std::string& dump)
{
    static const std::regex FIELD("window \"\" ([0-9]+),([0-9]+) [^]*?text=\"Chat:\"\n *gadget string\\.gadget id=[0-9]+ "
                                  "([0-9]+),([0-9]+) ([0-9]+)x([0-9]+)");
    std::smatch match;
    if (!std::regex_search(dump, match, FIELD))
        return std::nullopt;
    const auto at = [&](size_t index) { return std::stoi(match[index].str()); };
    return DumpBox{at(1) + at(3), at(2) + at(4), at(5), at(6)};
}

// A nation as the National Summary dialog shows it, and its id.
struct NationSummary {
    uint32_t nation;
    std::string name;
    std::string income;
    std::string treasury;
};

// The values after the captions in the National Summary window, nation by nation: each panel's
// heading names the nation, its fields follow, then its technologies (read-only buttons too).
std::vector<NationSummary> nationalSummary(const std::string& dump)
{
    static const std::vector<std::pair<uint32_t, std::string>> NATIONS{
        {1, "Germany"}, {2, "Japan"}, {4, "U.K."}, {5, "U.S.A."}, {6, "U.S.S.R."}};
    std::vector<NationSummary> shown;
    std::istringstream lines(dump);
    std::string line, caption;
    bool inside = false;
    const auto textOf = [](const std::string& line) {
        const size_t at = line.find(" text=\"");
        return at == std::string::npos ? std::string() : line.substr(at + 7, line.find('"', at + 7) - at - 7);
    };
    while (std::getline(lines, line)) {
        // Unindented lines begin the windows, the map and the menus.
        if (line.rfind(' ', 0) != 0)
            inside = line.rfind("window \"National Summary\"", 0) == 0;
        if (!inside)
            continue;
        const std::string text = textOf(line);
        const auto nation = std::find_if(NATIONS.begin(), NATIONS.end(), [&](const auto& n) { return n.second == text; });
        if (nation != NATIONS.end())
            shown.push_back({nation->first, nation->second, "", ""});
        else if (line.find("label.image") != std::string::npos)
            caption = text;
        else if (!shown.empty() && line.find(" readonly ") != std::string::npos) {
            if (caption == "Income:")
                shown.back().income = text;
            else if (caption == "Treasury:")
                shown.back().treasury = text;
            caption.clear();
        }
    }
    return shown;
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class NetworkGameOnDesktopsTest : public E2eTest {
protected:
    NetworkGameOnDesktopsTest()
    {
        // Two rounds by clicks on two loaded displays take many minutes, not the fixture's seconds.
        ::alarm(26 * 60);
        ::setenv("ZEL_DICE_SEED", "7", 1);
        m_server = startServer();
        ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        EXPECT_EQ(echo.wait(), 0) << echo.errors();
    }
    ~NetworkGameOnDesktopsTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // A client in a folder of its own under the logs; the remote one finds the server's TCP
    // port in its environment.
    std::unique_ptr<DesktopDriver> startClient(const std::string& name, uint16_t tcpPort = 0)
    {
        const std::string folder = m_logs.path() + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv("ZEL_TCP_PORT", std::to_string(tcpPort).c_str(), 1);
        auto client = std::make_unique<DesktopDriver>(folder, ZEL_GUI);
        ::setenv("ZEL_TCP_PORT", "0", 1);
        return client;
    }

    // The host starts a new game and joins the Axis; the guest connects through the remote
    // dialog and joins the Allies; both show the first research.
    void joinBothSides()
    {
        m_host = startClient("host");
        ASSERT_TRUE(m_host->clickGadget("Choose Mode", "Host Network Game")) << m_host->errors();
        m_host->waitIdle();
        m_host->key("ctrl+n");
        ASSERT_TRUE(m_host->clickGadget("Choose Nations", "Axis")) << m_host->dump();
        m_host->waitIdle();

        m_guest = startClient("guest", m_server->tcpPort());
        ASSERT_TRUE(m_guest->clickGadget("Choose Mode", "Connect to Network Game")) << m_guest->errors();
        m_guest->waitIdle();
        ASSERT_TRUE(m_guest->pickMenuItem("Client", "Connect...")) << m_guest->dump();
        ASSERT_TRUE(m_guest->waitForGadget("Remote Connection", "0.0.0.0")) << m_guest->dump();
        m_guest->retype(7, "127.0.0.1");
        ASSERT_TRUE(m_guest->clickGadget("Remote Connection", "Connect")) << m_guest->dump();
        m_guest->waitIdle();
        ASSERT_FALSE(m_guest->waitForGadget("Remote Connection", "Connect", 1s)) << m_guest->dump();
        ASSERT_TRUE(m_guest->pickMenuItem("Game", "Join")) << m_guest->dump();
        ASSERT_TRUE(m_guest->clickGadget("Choose Nations", "Allies")) << m_guest->dump();
        m_guest->waitIdle();
        ASSERT_TRUE(m_guest->waitForGadget("R&D", "End Action")) << m_guest->dump();
        ASSERT_TRUE(m_host->waitForGadget("", "U.S.S.R.")) << m_host->dump();
    }

    // The guest's chat line appears once in both chat lists.
    void chatHello()
    {
        const auto field = chatField(m_guest->dump());
        ASSERT_TRUE(field) << m_guest->dump();
        m_guest->click(field->left + field->width / 2, field->top + field->height / 2);
        m_guest->type("hello");
        m_guest->key("Return");
        for (DesktopDriver* client : {m_host.get(), m_guest.get()}) {
            EXPECT_TRUE(until([&] { return occurrences(chatList(client->dump()), "hello") > 0; })) << client->dump();
            client->waitIdle();
            const std::string chat = chatList(client->dump());
            EXPECT_EQ(occurrences(chat, "hello"), 1u) << chat;
        }
    }

    // Presses the purchase dialog's button of the unit with that cost, above its cost.
    void buy(DesktopDriver& client, const std::string& cost)
    {
        const auto label = client.waitForGadget("Purchase Units", cost);
        ASSERT_TRUE(label) << client.dump();
        client.click(label->left + label->width / 2, label->top - COST_TO_BUTTON);
        client.waitIdle();
    }

    // No research; the purchase.
    void researchAndPurchase(DesktopDriver& client)
    {
        ASSERT_TRUE(client.clickGadget("R&D", "End Action")) << client.dump();
        purchase(client);
    }

    // Research with the dice: their number typed over the R&D dialog's attempts and committed
    // with Return, the cost shown, then End Action; the purchase.
    void researchWithDiceAndPurchase(DesktopDriver& client, const std::string& dice, const std::string& cost)
    {
        ASSERT_TRUE(client.waitForGadget("R&D", "End Action")) << client.dump();
        client.waitIdle();
        press(client, findLineInDump(client.dump(), "R&D", [](const std::string& line) {
            return line.find("gadget integer.gadget") != std::string::npos;
        }));
        client.retype(4, dice);
        client.key("Return");
        settle();
        EXPECT_TRUE(client.waitForGadget("R&D", cost)) << "the dice's cost: " << client.dump();
        ASSERT_TRUE(client.clickGadget("R&D", "End Action")) << client.dump();
        purchase(client);
    }

    // Two infantry and an armour bought and one infantry sold again; the purchase ended.
    void purchase(DesktopDriver& client)
    {
        ASSERT_TRUE(client.waitForGadget("Purchase Units", "End Action")) << client.dump();
        client.waitIdle();
        for (const char* cost : {INFANTRY_COST, INFANTRY_COST, ARMOUR_COST})
            buy(client, cost);
        // The purchased infantry, two of them, sold back one.
        buy(client, "2");
        ASSERT_TRUE(client.clickGadget("Purchase Units", "End Action")) << client.dump();
        client.waitIdle();
    }

    // The menus' keys are the game window's: a click on the bar's nation makes it the active
    // window again after a dialog of the game had been.
    void activateGameWindow(DesktopDriver& client, const std::string& turn)
    {
        const auto nation = client.waitForGadget("", turn);
        ASSERT_TRUE(nation) << client.dump();
        client.click(nation->left + nation->width / 2, nation->top + nation->height / 2);
        client.waitIdle();
    }

    // The nations as the National Summary dialog shows them, opened from the menu in the turn of
    // the nation and closed with Ok.
    std::vector<NationSummary> showNationalSummary(DesktopDriver& client, const std::string& turn)
    {
        activateGameWindow(client, turn);
        EXPECT_TRUE(client.pickMenuItem("Window", "National Summary...")) << client.dump();
        EXPECT_TRUE(client.waitForGadget("National Summary", "Ok")) << client.dump();
        settle();
        const std::vector<NationSummary> shown = nationalSummary(client.dump());
        EXPECT_TRUE(client.clickGadget("National Summary", "Ok")) << client.dump();
        settle();
        return shown;
    }

    // The host saves the game into the save folder under the name and closes it, in the turn of
    // the nation.
    void saveAndClose(DesktopDriver& client, const std::string& name, const std::string& turn)
    {
        activateGameWindow(client, turn);
        client.key("ctrl+s");
        ASSERT_TRUE(client.waitForGadget("Select a file", "Save")) << client.dump();
        client.waitIdle();
        client.type(name);
        ASSERT_TRUE(client.clickGadget("Select a file", "Save")) << client.dump();
        client.waitIdle();
        ASSERT_TRUE(std::filesystem::exists(savesFolder() + "/" + name)) << client.dump();
        activateGameWindow(client, turn);
        client.key("ctrl+c");
        ASSERT_TRUE(client.clickGadget("Question", "Yes")) << client.dump();
        client.waitIdle();
        EXPECT_TRUE(readMapDump(client.dump()).things.empty()) << "no game is shown";
    }

    // The lines equal the golden's, the save folder's path written as SAVES; ZEL_UPDATE_GOLDEN=1
    // rewrites the golden instead.
    void expectRequestsMatchGolden(std::string lines, const std::string& name)
    {
        for (size_t at = lines.find(savesFolder()); at != std::string::npos; at = lines.find(savesFolder(), at))
            lines.replace(at, savesFolder().size(), "SAVES");
        const GoldenPlace place = defaultGoldenPlace();
        const std::string golden = place.goldenDirectory + "/" + name;
        if (place.update) {
            std::ofstream(golden, std::ios::binary) << lines;
            return;
        }
        const std::string actual = place.outputDirectory + "/" + name;
        std::filesystem::create_directories(place.outputDirectory);
        std::ofstream(actual, std::ios::binary) << lines;
        EXPECT_EQ(lines, fileText(golden)) << "the echoed requests are in " << actual << "; ZEL_UPDATE_GOLDEN=1 rewrites "
                                           << golden;
    }

    // Moves the stack of the unit type in the territory along the path in one move: a click on
    // its marker begins it, each territory is a step, each click on the upper left of the
    // handle at the last step adds a unit, a click on the target's marker aims the move at it
    // (a raid's industrial complex), "End" ends it.
    void move(DesktopDriver& client, const Stack& stack, const std::vector<uint32_t>& path, int more = 0,
              std::optional<Stack> target = std::nullopt)
    {
        const auto isStack = [&](const MapThing& t) { return t.territory == stack.territory && t.type == stack.type; };
        const auto marker = client.waitForMapThing("marker", isStack);
        ASSERT_TRUE(marker && marker->at) << client.dump();
        client.clickMapThing(marker);
        client.waitIdle();
        std::optional<MapPixel> handle;
        for (uint32_t territory : path) {
            const auto step = client.mapDump().territory(territory);
            ASSERT_TRUE(step && step->at) << territory << ": " << client.dump();
            client.clickMapThing(step);
            client.waitIdle();
            handle = step->at;
        }
        for (int i = 0; handle && i < more; ++i) {
            client.click(handle->x - HANDLE_SIDE, handle->y - HANDLE_SIDE);
            client.waitIdle();
        }
        if (target) {
            const auto aimed = client.mapDump().marker(target->territory, target->type);
            ASSERT_TRUE(aimed && aimed->at) << client.dump();
            client.clickMapThing(aimed);
            client.waitIdle();
        }
        ASSERT_TRUE(client.clickGadget("", "End")) << client.dump();
        client.waitIdle();
    }

    // The Soviet submarine to the sea battle at 10, five infantry to the land battle at 120.
    void combatMoves(DesktopDriver& client)
    {
        move(client, SOVIET_SUBMARINE, {81, 10});
        move(client, SOVIET_INFANTRY, {120}, 4);
        ASSERT_TRUE(client.clickGadget("", "End Action")) << client.dump();
        ASSERT_TRUE(client.waitForGadget("", "Combat")) << client.dump();
        client.waitIdle();
    }

    // Waits until both clients' dumps stay the same for a few looks: views of a request may come
    // a pass after its response.
    void settle()
    {
        m_guest->waitIdle();
        m_host->waitIdle();
        std::string before;
        for (int quiet = 0, look = 0; quiet < 3 && look < 50; ++look) {
            std::this_thread::sleep_for(100ms);
            const std::string now = m_guest->dump() + m_host->dump();
            quiet = now == before ? quiet + 1 : 0;
            before = now;
        }
    }

    // Clicks the middle of the box on the client and waits until both clients have settled.
    void press(DesktopDriver& client, const std::optional<DumpBox>& box)
    {
        ASSERT_TRUE(box) << client.dump();
        client.click(box->left + box->width / 2, box->top + box->height / 2);
        settle();
    }

    // One casualty more in the side's column, chosen by that side's client, when the column's
    // casualties do not match its hits yet and a unit is left; false otherwise.
    bool chooseCasualty(DesktopDriver& client, size_t column, const std::string& title)
    {
        const ShownBoard board(client.dump(), title);
        const auto unit = board.firstUnit(column);
        if (board.field("Casualties:", column) == board.field("Hits:", column) || !unit)
            return false;
        press(client, unit);
        return true;
    }

    // Fights the battle at the site through both clients' boards to its end: the attacker's
    // client begins it on the map; each phase is played by the side it belongs to: Fire,
    // casualties by units until "Casualties:" equals "Hits:", Remove Casualties by the attacker
    // and then the defender, the withdrawals' end, and the attacker's Stop.
    void fight(DesktopDriver& attacker, DesktopDriver& defender, uint32_t site, const std::string& title)
    {
        ASSERT_TRUE(attacker.clickMapThing(attacker.mapDump().territory(site))) << attacker.dump();
        ASSERT_TRUE(attacker.waitForGadget(title, "Stop")) << attacker.dump();
        settle();
        bool attackerRemoved = false;
        for (int step = 0; step < 300; ++step) {
            const ShownBoard board(attacker.dump(), title);
            if (!board.shown())
                return;
            const std::string phase = board.field("Phase:");
            if (phase != "Remove Casualties")
                attackerRemoved = false;
            if (phase == "Stop") {
                press(attacker, board.button("Stop"));
                EXPECT_FALSE(ShownBoard(defender.dump(), title).shown()) << defender.dump();
                return;
            }
            if (phase == "Attacker Fires" || phase == "Att. Subs. Fire") {
                press(attacker, board.button("Fire", 0));
            } else if (phase == "Defender Fires" || phase == "Antiaircraft Fire") {
                if (!chooseCasualty(defender, 1, title))
                    press(defender, board.button("Fire", 1));
            } else if (phase == "Remove Casualties") {
                if (chooseCasualty(attacker, 0, title) || chooseCasualty(defender, 1, title))
                    continue;
                press(attackerRemoved ? defender : attacker, board.button("Remove Casualties"));
                attackerRemoved = true;
            } else if (phase == "Att. Subs. Withdraw") {
                press(attacker, board.button("Remove Withdrawals"));
            } else if (phase == "Def. Subs. Withdraw") {
                press(defender, board.button("Remove Withdrawals"));
            } else {
                FAIL() << "a phase the test does not play: " << phase;
            }
            if (HasFatalFailure())
                return;
        }
        FAIL() << "the battle did not end: " << attacker.dump();
    }

    // The units bought (the infantry and the armour), each placed by a click on the factory's
    // territory while the bar's chooser shows it, the last of that type; the placement ended.
    void placeThePurchase(DesktopDriver& client, uint32_t factory, int units = 2, uint32_t lastType = 2)
    {
        ASSERT_TRUE(client.waitForGadget("", "Place Units")) << client.dump();
        for (int unit = 0; unit < units; ++unit) {
            ASSERT_TRUE(client.clickMapThing(client.mapDump().territory(factory))) << client.dump();
            settle();
        }
        EXPECT_TRUE(client.mapDump().find("placed", [&](const MapThing& t) { return t.type == lastType; }))
            << client.dump();
        endAction(client, "Place Units");
    }

    // The tool bar's End Action while the bar shows the phase.
    void endAction(DesktopDriver& client, const std::string& phase)
    {
        ASSERT_TRUE(client.waitForGadget("", phase)) << client.dump();
        ASSERT_TRUE(client.clickGadget("", "End Action")) << client.dump();
        settle();
    }

    // The Soviet Union's opening turn by the guest: the purchase, the sea battle at 10 and the land
    // battle at 120, the purchase placed, the income; Germany's research begins.
    void playSovietOpening()
    {
        ASSERT_NO_FATAL_FAILURE(researchAndPurchase(*m_guest));
        ASSERT_NO_FATAL_FAILURE(combatMoves(*m_guest));
        ASSERT_NO_FATAL_FAILURE(fight(*m_guest, *m_host, 10, "Sea Battle"));
        ASSERT_NO_FATAL_FAILURE(fight(*m_guest, *m_host, 120, "Land Battle"));
        ASSERT_NO_FATAL_FAILURE(endAction(*m_guest, "Combat"));
        ASSERT_NO_FATAL_FAILURE(endAction(*m_guest, "Non-Combat Move."));
        ASSERT_NO_FATAL_FAILURE(placeThePurchase(*m_guest, SOVIET_FACTORY));
        ASSERT_NO_FATAL_FAILURE(endAction(*m_guest, "Collect Income"));
        ASSERT_TRUE(m_host->waitForGadget("R&D", "End Action")) << "Germany's research: " << m_host->dump();
    }

    // Germany's turn by the host: two research dice, the purchase, the bomber's raid from 49 over
    // 36 on the Soviet industrial complex at 67 and the land attack from 68 on 37, both fought to
    // their end; two infantry from 101 to 49 and a bomber that came through flown home; the
    // purchase placed at 49, the income.
    void playGermanTurn()
    {
        ASSERT_NO_FATAL_FAILURE(researchWithDiceAndPurchase(*m_host, "2", "10"));
        ASSERT_NO_FATAL_FAILURE(move(*m_host, GERMAN_BOMBER, {36}, 0, SOVIET_COMPLEX));
        ASSERT_NO_FATAL_FAILURE(move(*m_host, GERMAN_INFANTRY, {37}));
        ASSERT_NO_FATAL_FAILURE(move(*m_host, GERMAN_ARMOUR, {37}));
        ASSERT_NO_FATAL_FAILURE(endAction(*m_host, "Combat Movement"));
        ASSERT_TRUE(m_host->waitForGadget("", "Combat")) << m_host->dump();
        ASSERT_NO_FATAL_FAILURE(fight(*m_host, *m_guest, SOVIET_COMPLEX.territory, "Strategic Bombing Raid"));
        ASSERT_NO_FATAL_FAILURE(fight(*m_host, *m_guest, 37, "Land Battle"));
        ASSERT_NO_FATAL_FAILURE(endAction(*m_host, "Combat"));
        ASSERT_NO_FATAL_FAILURE(move(*m_host, GERMAN_RESERVE, {GERMAN_FACTORY}, 1));
        const Stack raider{SOVIET_COMPLEX.territory, GERMAN_BOMBER.type};
        if (m_host->mapDump().marker(raider.territory, raider.type)) {
            ASSERT_NO_FATAL_FAILURE(move(*m_host, raider, {BOMBER_HOME}));
        }
        ASSERT_NO_FATAL_FAILURE(endAction(*m_host, "Non-Combat Move."));
        EXPECT_FALSE(m_host->mapDump().marker(raider.territory, raider.type)) << m_host->dump();
        ASSERT_NO_FATAL_FAILURE(placeThePurchase(*m_host, GERMAN_FACTORY));
        ASSERT_NO_FATAL_FAILURE(endAction(*m_host, "Collect Income"));
    }

    // A turn by the client of the nation's side without research or moves, every phase ended
    // with End Action as soon as it shows; with a factory, an infantry bought and placed there.
    void passTurn(DesktopDriver& client, std::optional<uint32_t> factory)
    {
        ASSERT_TRUE(client.clickGadget("R&D", "End Action")) << client.dump();
        settle();
        if (factory) {
            ASSERT_NO_FATAL_FAILURE(buy(client, INFANTRY_COST));
        }
        ASSERT_TRUE(client.clickGadget("Purchase Units", "End Action")) << client.dump();
        settle();
        for (const char* phase : {"Combat Movement", "Combat", "Non-Combat Move."})
            ASSERT_NO_FATAL_FAILURE(endAction(client, phase));
        if (factory) {
            ASSERT_NO_FATAL_FAILURE(placeThePurchase(client, *factory, 1, 1));
        } else {
            ASSERT_NO_FATAL_FAILURE(endAction(client, "Place Units"));
        }
        ASSERT_NO_FATAL_FAILURE(endAction(client, "Collect Income"));
    }

    // The request documents the server echoed since the last call, a line each.
    std::string echoedRequests()
    {
        std::string requests;
        while (const auto line = m_server->program().nextLine(500ms))
            if (line->find("<Type>GameMasterRequest</Type>") != std::string::npos)
                requests += *line + "\n";
        return requests;
    }

    // The server ends at once, as in a crash: each client tells it in one notice and, after
    // "Ok", ends with code 0, its display with it.
    void loseTheServer()
    {
        ASSERT_EQ(::kill(m_server->program().pid(), SIGKILL), 0);
        m_server->program().wait();
        for (DesktopDriver* client : {m_guest.get(), m_host.get()}) {
            EXPECT_TRUE(client->waitForText(CONNECTION_LOST)) << client->dump();
            client->waitIdle();
            const std::string shown = client->dump();
            EXPECT_EQ(occurrences(shown, CONNECTION_LOST), 1u) << shown;
            EXPECT_EQ(occurrences(shown, "window \"Important\""), 1u) << shown;
            EXPECT_TRUE(client->clickGadget("Important", "Ok")) << shown;
            EXPECT_EQ(client->waitForEnd(30s), std::optional<int>(0)) << client->errors();
        }
    }

    // The clients' errors hold no sanitizer report.
    void TearDown() override
    {
        for (DesktopDriver* client : {m_host.get(), m_guest.get()}) {
            if (!client)
                continue;
            const std::string errors = client->errors();
            EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
            EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
        }
    }

    // Waits until the condition holds; false when it did not within the patience.
    template <typename Condition>
    static bool until(Condition condition, std::chrono::seconds patience = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    std::unique_ptr<DesktopDriver> m_host;
    std::unique_ptr<DesktopDriver> m_guest;
};

TEST_F(NetworkGameOnDesktopsTest, TwoClientsJoinTheSidesAndChat)
{
    joinBothSides();
    if (HasFatalFailure())
        return;
    chatHello();
}

// Two whole rounds by clicks, both clients acting one action at a time, so the server echoes
// their requests in one order: the Soviet opening and Germany's turn with their battles fought on
// both boards, every other turn passed phase by phase, to the Soviet research of the third round;
// the host saves and closes, the server is lost, and the saved file goes on in a fresh server as
// the same game.
TEST_F(NetworkGameOnDesktopsTest, TwoRoundsArePlayedByClicksSavedAndGoOnInAFreshServer)
{
    joinBothSides();
    if (HasFatalFailure())
        return;
    chatHello();
    ASSERT_NO_FATAL_FAILURE(playSovietOpening());
    ASSERT_NO_FATAL_FAILURE(playGermanTurn());
    // The United Kingdom, Japan and the United States, then the second round, where the Soviet
    // Union buys an infantry and places it.
    const std::vector<std::pair<DesktopDriver*, std::optional<uint32_t>>> turns{
        {m_guest.get(), std::nullopt}, {m_host.get(), std::nullopt},  {m_guest.get(), std::nullopt},
        {m_guest.get(), SOVIET_FACTORY}, {m_host.get(), std::nullopt}, {m_guest.get(), std::nullopt},
        {m_host.get(), std::nullopt},  {m_guest.get(), std::nullopt}};
    for (const auto& [side, factory] : turns)
        ASSERT_NO_FATAL_FAILURE(passTurn(*side, factory));
    ASSERT_TRUE(m_guest->waitForGadget("R&D", "End Action")) << "the third round's research: " << m_guest->dump();
    const std::vector<NationSummary> nations = showNationalSummary(*m_host, "U.S.S.R.");
    ASSERT_NO_FATAL_FAILURE(saveAndClose(*m_host, "third.zel", "U.S.S.R."));
    const std::string saved = fileText(savesFolder() + "/third.zel");
    EXPECT_NE(saved.find("<Turn><NationId>6</NationId><ActionId>2</ActionId></Turn>"), std::string::npos)
        << "the Soviet research of the third round";
    // Every nation after two incomes, the research, purchases, raid and captures, as the host showed it.
    ASSERT_EQ(nations.size(), 5u) << m_host->dump();
    for (const NationSummary& nation : nations) {
        EXPECT_NE(saved.find("<Nation><NationId>" + std::to_string(nation.nation) + "</NationId><uint32>" + nation.treasury
                             + "</uint32><uint32>" + nation.income + "</uint32>"),
                  std::string::npos)
            << nation.name << " with the treasury " << nation.treasury << " and the income " << nation.income;
    }
    expectRequestsMatchGolden(echoedRequests(), "e2e-tcp-requests.txt");
    loseTheServer();

    m_server = startServer();
    const auto axis = client("axis", Transport::TCP);
    const auto allies = client("allies", Transport::PORT);
    ASSERT_TRUE(axis->ask(GameMasterRequestId::OPEN_GAME, textBody("third.zel")).accepted());
    ASSERT_TRUE(axis->ask(GameMasterRequestId::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    const Exchange resumed = allies->ask(GameMasterRequestId::JOIN_GAME, nationList(ALLIED_NATIONS));
    ASSERT_TRUE(resumed.accepted());
    const auto kinds = resumed.kinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[1], ViewRequestId::START_GAME.value());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), ViewRequestId::START_RESEARCH.value()), kinds.end())
        << "the game goes on in the phase it was saved in: " << ::testing::PrintToString(kinds);
    ASSERT_TRUE(axis->ask(GameMasterRequestId::SAVE_GAME, saveBody("again.zel")).accepted());
    EXPECT_EQ(fileText(savesFolder() + "/again.zel"), saved);
}

// A server that ends all at once, as in a crash: each client tells it once and ends.
TEST_F(NetworkGameOnDesktopsTest, ALostServerEndsBothClients)
{
    joinBothSides();
    if (HasFatalFailure())
        return;
    loseTheServer();
}

} // namespace
} // namespace test
