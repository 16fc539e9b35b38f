/*
 * Checks who may send which request to a running game, as two tables of sender, request and body:
 * one of refusals, one of permissions. RunningGameTest builds the same seats and the same started
 * game for every row. A refused request must be answered and leave session, turn and views
 * untouched; an accepted one must reach the turn exactly as its row says. Many rows differ from
 * another in a single point, such as the sender or the file name, so that this point alone
 * decides.
 */
#include "tests/server/core/CoreFixture.h"

#include <gmock/gmock.h>

using ::testing::IsEmpty;
using Id = GameMasterRequestId;

namespace {

// The seats of a running game: the Axis player, the Allied player (whose turn it is), a remote
// player and a local client who did not join, and a player who never connected.
enum class Sender { AXIS, ALLIES, REMOTE_STRANGER, LOCAL_STRANGER, UNCONNECTED };

// The request is held by address, so its value is read when the test runs and not while this table
// is being initialised, when an object from another source file might not be ready.
struct Refusal {
    const char* what;
    Sender sender;
    const GameMasterRequestId* request;
    std::string body;
};

const std::string SCROLL = "<int32>1</int32><int32>2</int32><int32>3</int32>";

// The same request can be refused for different reasons. AXIS has joined but may not move out of
// turn, LOCAL_STRANGER may not move without having joined, and UNCONNECTED may not even start a
// new game.
const Refusal REFUSALS[] = {
    {"NewGame from a remote player who did not join", Sender::REMOTE_STRANGER, &Id::NEW_GAME, ""},
    {"OpenGame from a remote player who did not join", Sender::REMOTE_STRANGER, &Id::OPEN_GAME,
     "<string>a.zel</string>"},
    {"CloseGame from a remote player who did not join", Sender::REMOTE_STRANGER, &Id::CLOSE_GAME, ""},
    {"SaveGame from a remote player who did not join", Sender::REMOTE_STRANGER, &Id::SAVE_GAME,
     "<string>a.zel</string><boolean>0</boolean>"},
    {"chat from a remote player who did not join", Sender::REMOTE_STRANGER, &Id::BROADCAST_CHAT, "<string>hi</string>"},
    {"ScrollMap from a remote player who did not join", Sender::REMOTE_STRANGER, &Id::SCROLL_MAP, SCROLL},
    {"SaveGame of a path from a joined remote player", Sender::AXIS, &Id::SAVE_GAME,
     "<string>../x.zel</string><boolean>1</boolean>"},
    {"SaveGame of an absolute path from a joined remote player", Sender::AXIS, &Id::SAVE_GAME,
     "<string>/etc/passwd</string><boolean>1</boolean>"},
    {"QuitGame from a joined remote player", Sender::ALLIES, &Id::QUIT_GAME, ""},
    {"a move from a player who did not join", Sender::LOCAL_STRANGER, &Id::BEGIN_MOVE, ""},
    {"a battle request from a player who did not join", Sender::REMOTE_STRANGER, &Id::FIRE_DEFENDER, ""},
    {"a move from a joined player whose turn it is not", Sender::AXIS, &Id::BEGIN_MOVE, ""},
    {"a surrender from a joined player whose turn it is not", Sender::AXIS, &Id::SURRENDER, ""},
    {"a surrender from a player who did not join", Sender::LOCAL_STRANGER, &Id::SURRENDER, ""},
    {"JoinGame after the start", Sender::LOCAL_STRANGER, &Id::JOIN_GAME,
     "<NationList><NationId>1</NationId></NationList>"},
    {"LeaveGame from a player who did not join", Sender::REMOTE_STRANGER, &Id::LEAVE_GAME, ""},
    {"Disconnect from a joined player of a running game", Sender::AXIS, &Id::DISCONNECT, ""},
    {"a second Connect", Sender::ALLIES, &Id::CONNECT, "<uint32>3</uint32><uint32>4</uint32>"},
    {"NewGame from a player who never connected", Sender::UNCONNECTED, &Id::NEW_GAME, ""},
    {"a move from a player who never connected", Sender::UNCONNECTED, &Id::BEGIN_MOVE, ""},
};

class RunningGameTest : public CoreTest {
protected:
    void SetUp() override
    {
        // The order must match the enumerators of Sender, since seat() uses their values as
        // indices. The second argument of client() makes it local, and the last one, false, leaves
        // it unconnected.
        seats = {client("axis"), client("allies"), client("remote"), client("local", true),
                 client("unconnected", false, false)};
        // Two and three nations make the five that the refusal test counts, and with them the game
        // starts.
        newGameJoinedBy({{seats[0], {1, 2}}, {seats[1], {4, 5, 6}}});
        for (auto& seat : seats)
            seat->takeViews();
    }

    Client& seat(Sender sender) { return *seats[static_cast<size_t>(sender)]; }
    // Calls takeViews() before looking at the result so far: with the operands swapped, && would
    // skip the remaining seats after the first one with a view and leave theirs untaken.
    bool nobodyWasShownAnything()
    {
        bool none = true;
        for (auto& each : seats)
            none = each->takeViews().empty() && none;
        return none;
    }

    std::vector<std::shared_ptr<Client>> seats;
};

class WhoMayTest : public RunningGameTest, public ::testing::WithParamInterface<Refusal> {};

// Serves both tables, which only need a member named what. GoogleTest allows no spaces or
// punctuation in a test name, so "a second Connect" becomes "asecondConnect". Names must also be
// unique, so two rows may not differ in spaces or punctuation alone.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.what;
}

} // namespace

TEST_P(WhoMayTest, IsRefusedAndLeavesTheGameAsItWas)
{
    const Refusal& refusal = GetParam();
    // Comparing the pointer afterwards shows that NewGame, OpenGame or CloseGame did not replace
    // or end the session.
    GameSession* before = session();
    const auto reply = seat(refusal.sender).ask(refusal.request->value(), refusal.body);

    // A refusal is still a reply, even to a player who never connected.
    EXPECT_TRUE(reply.answered);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(reply.reason, 1u);
    EXPECT_EQ(session(), before);
    EXPECT_TRUE(session()->isStarted());
    EXPECT_EQ(session()->getNationCount(), 5u);
    EXPECT_FALSE(gameMaster.isQuitting());
    EXPECT_THAT(turns.entries, IsEmpty());
    // This covers the sender as well: it learns of the refusal from the reply, not from a view.
    EXPECT_TRUE(nobodyWasShownAnything());
}

INSTANTIATE_TEST_SUITE_P(Requests, WhoMayTest, ::testing::ValuesIn(REFUSALS), caseName<Refusal>);

namespace {

struct Permission {
    const char* what;
    Sender sender;
    const GameMasterRequestId* request;
    std::string body;
    // What the turn saw of it, if anything.
    std::vector<std::string> turn;
};

// Counterparts to the refusals. AXIS may answer in a battle out of turn although it may not move,
// and a joined remote player may save under a plain name, though not under a path. An empty last
// column demands that the turn saw nothing, because the request was dealt with elsewhere.
const Permission PERMISSIONS[] = {
    {"a move from the player whose turn it is", Sender::ALLIES, &Id::BEGIN_MOVE, "", {"beginMove"}},
    {"a battle request from a joined player whose turn it is not", Sender::AXIS, &Id::FIRE_DEFENDER, "",
     {"fireDefender"}},
    {"SaveGame from a local client who did not join", Sender::LOCAL_STRANGER, &Id::SAVE_GAME,
     "<string>a.zel</string><boolean>0</boolean>", {"saveGame"}},
    {"SaveGame of a plain name from a joined remote player", Sender::AXIS, &Id::SAVE_GAME,
     "<string>week 3.zel</string><boolean>0</boolean>", {"saveGame"}},
    {"chat from a joined remote player", Sender::AXIS, &Id::BROADCAST_CHAT, "<string>hi</string>", {}},
    {"ScrollMap from a local client who did not join", Sender::LOCAL_STRANGER, &Id::SCROLL_MAP, SCROLL, {}},
    {"CloseGame from a local client who did not join", Sender::LOCAL_STRANGER, &Id::CLOSE_GAME, "", {}},
    {"NewGame from a joined remote player", Sender::AXIS, &Id::NEW_GAME, "", {}},
    {"QuitGame from a local client", Sender::LOCAL_STRANGER, &Id::QUIT_GAME, "", {}},
};

class PermittedTest : public RunningGameTest, public ::testing::WithParamInterface<Permission> {};

void PrintTo(const Permission& permission, std::ostream* out)
{
    *out << permission.what;
}

} // namespace

// GoogleTest builds a new fixture for every row, so requests that close, replace or quit the game
// don't affect the rows after them.
TEST_P(PermittedTest, IsAccepted)
{
    const Permission& permission = GetParam();
    const auto reply = seat(permission.sender).ask(permission.request->value(), permission.body);
    EXPECT_TRUE(reply.accepted);
    // Compares the whole list, so a request that reached the turn twice would fail too.
    EXPECT_EQ(turns.entries, permission.turn);
}

INSTANTIATE_TEST_SUITE_P(Requests, PermittedTest, ::testing::ValuesIn(PERMISSIONS), caseName<Permission>);
