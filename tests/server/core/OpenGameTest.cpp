/*
 * Opens saved games through the OPEN_GAME request and checks both the resumed session and the
 * refusals. Files are made by editing the standard game's text and placed either in a temporary
 * data home or in its save folder. The fixture points XDG_DATA_HOME there before a request is sent
 * and restores it afterwards. Local clients send full paths, while remote ones send a plain name
 * that is looked up in the save folder. A refusal must leave the running session untouched.
 */
#include "tests/server/core/CoreFixture.h"

#include "tests/TemporaryDirectory.h"

#include "server/model/GameModel.h"
#include "server/model/Nation.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::ElementsAre;
using Id = GameMasterRequestId;

namespace {

// Has to match the fixture file byte for byte, since savedGame looks it up as literal text.
const std::string STANDARD_TURN = "<Turn><NationId>6</NationId><ActionId>2</ActionId></Turn>";

std::string standardGame()
{
    // A file that can't be opened reads as empty text, which then shows up as a failed search in
    // savedGame.
    std::ifstream file(std::string(ZEL_FIXTURES_DIR) + "/standard-new-game.zel", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The standard game saved at another turn, or with its head replaced.
std::string savedGame(const std::string& head, const std::string& replacement)
{
    std::string text = standardGame();
    const auto at = text.find(head);
    // EXPECT_NE records the failure but goes on; replace then throws std::out_of_range for npos,
    // so an unedited game is never returned.
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, head.size(), replacement);
}

std::string savedAt(uint32_t nation, uint32_t action)
{
    return savedGame(STANDARD_TURN, "<Turn><NationId>" + std::to_string(nation) + "</NationId><ActionId>" +
                                        std::to_string(action) + "</ActionId></Turn>");
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A data home of its own, so that the save folder lies in the test's directory.
class OpenGameTest : public CoreTest {
protected:
    void SetUp() override
    {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            m_previous = data;
        ::setenv("XDG_DATA_HOME", directory.path().c_str(), 1);
        // Opening an ofstream creates no folders, so the tests can write into the save folder only
        // once it exists.
        std::filesystem::create_directories(saves());
    }
    void TearDown() override
    {
        // An unset variable and an empty one are different states, which is why the old value is
        // optional: unset is restored as unset.
        if (m_previous)
            ::setenv("XDG_DATA_HOME", m_previous->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    std::string saves() const { return directory.path() + "/zel/saves"; }
    // The name goes in without escaping, so test names must not contain characters such as < or &.
    static std::string openBody(const std::string& name) { return "<string>" + name + "</string>"; }

    TemporaryDirectory directory;

private:
    std::optional<std::string> m_previous;
};

TEST_F(OpenGameTest, ASavedGameResumesInItsPhaseOnceFiveNationsAreJoined)
{
    const std::string path = directory.path() + "/week 3.zel";
    // Nation 4 in action 5: the same pair must come back as "start 4 5" once the turn starts.
    writeFile(path, savedAt(4, 5));
    auto local = client("L", true);
    auto other = client("R");
    ASSERT_TRUE(local->ask(id(Id::OPEN_GAME), openBody(path)).accepted);
    EXPECT_EQ(session()->getGameModel().currentNation()->nationId(), NationId::UNITED_KINGDOM);
    ASSERT_TRUE(local->ask(id(Id::JOIN_GAME), nationList({4})).accepted);
    // One nation of five is joined, so the turn has not started. The remaining four, 1, 2, 5 and
    // 6, bring it about; nation 3 is the neutral one and is not waited for.
    EXPECT_TRUE(turns.entries.empty());
    ASSERT_TRUE(other->ask(id(Id::JOIN_GAME), nationList({1, 2, 5, 6})).accepted);
    EXPECT_THAT(turns.entries, ElementsAre("start 4 5"));
}

TEST_F(OpenGameTest, ARemotePlayerOpensAPlainNameFromTheSaveFolder)
{
    writeFile(saves() + "/week 3.zel", savedAt(2, 7));
    auto remote = client("R");
    ASSERT_TRUE(remote->ask(id(Id::OPEN_GAME), openBody("week 3.zel")).accepted);
    // Nobody has joined yet, so the phase is still only kept in the session as its saved action.
    EXPECT_EQ(session()->getSavedAction(), ActionId::PLACE_UNITS);
    EXPECT_EQ(session()->getGameModel().currentNation()->nationId(), NationId::JAPAN);
}

TEST_F(OpenGameTest, TheSaveFolderIsMadePrivateOnFirstUse)
{
    // SetUp has already made the folder, so it is removed to let the server create it.
    std::filesystem::remove_all(directory.path() + "/zel");
    auto remote = client("R");
    // The request fails for want of the file, yet looking for it is enough to create the folder.
    EXPECT_EQ(remote->ask(id(Id::OPEN_GAME), openBody("none.zel")).reason, 7u);
    struct stat status {};
    ASSERT_EQ(::stat(saves().c_str(), &status), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: 0700 gives access
    // to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

struct Refusal {
    const char* what;
    // Decides which kind of client asks: a local one may name any path, a remote one only a plain
    // name in the save folder.
    bool local;
    // Makes what the case needs in the data home and the save folder, and gives the name sent.
    std::function<std::string(const std::string& home, const std::string& saves)> prepare;
    // The table expects 7 where an acceptable name leads to no file, and 1 for every other
    // refusal.
    uint32_t reason;
};

class RefusedOpenTest : public OpenGameTest, public ::testing::WithParamInterface<Refusal> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.what;
}

TEST_P(RefusedOpenTest, KeepsTheGameInProgress)
{
    auto axis = client("A", GetParam().local);
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // Kept to compare addresses afterwards: a session that had been replaced, even by an equal
    // one, would show.
    GameSession* before = session();
    const std::string name = GetParam().prepare(directory.path(), saves());

    const auto reply = axis->ask(id(Id::OPEN_GAME), openBody(name));
    EXPECT_TRUE(reply.answered);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(reply.reason, GetParam().reason);
    EXPECT_EQ(session(), before);
    EXPECT_TRUE(session()->isStarted());
    // Neither player is sent a view, so the refusal is visible only in the reply to the one who
    // asked.
    EXPECT_TRUE(axis->takeViews().empty());
    EXPECT_TRUE(allies->takeViews().empty());
}

// Returns the full path, as a local client sends it; inSaves returns the bare name, as a remote
// client does.
std::string inHome(const std::string& home, const std::string& name, const std::string& text)
{
    writeFile(home + "/" + name, text);
    return home + "/" + name;
}

std::string inSaves(const std::string& saves, const std::string& name, const std::string& text)
{
    writeFile(saves + "/" + name, text);
    return name;
}

const Refusal REFUSALS[] = {
    {"a missing file", true, [](auto& home, auto&) { return home + "/none.zel"; }, 7},
    {"a missing plain name", false, [](auto&, auto&) { return std::string("none.zel"); }, 7},
    {"another version", true,
     [](auto& home, auto&) { return inHome(home, "old.zel", savedGame("<Version>27", "<Version>26")); }, 1},
    {"no XML", true, [](auto& home, auto&) { return inHome(home, "junk.zel", "not a saved game"); }, 1},
    {"an empty file", true, [](auto& home, auto&) { return inHome(home, "empty.zel", ""); }, 1},
    {"a head without the board", true,
     [](auto& home, auto&) {
         // Version and turn are valid here, so the refusal comes from what follows the head being
         // absent.
         const std::string head = "<Zel><Game><Version>27</Version>" + STANDARD_TURN + "</Game></Zel>";
         return inHome(home, "head.zel", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + head);
     },
     1},
    {"the neutral nation to move", true, [](auto& home, auto&) { return inHome(home, "n.zel", savedAt(3, 2)); }, 1},
    {"an unknown nation to move", true, [](auto& home, auto&) { return inHome(home, "u.zel", savedAt(9, 2)); }, 1},
    {"no phase", true, [](auto& home, auto&) { return inHome(home, "p.zel", savedAt(6, 9)); }, 1},
    {"a directory", true, [](auto& home, auto&) { return home; }, 1},
    {"a FIFO", true,
     [](auto& home, auto&) {
         ::mkfifo((home + "/pipe.zel").c_str(), 0600);
         // Nothing writes to this pipe, so a plain blocking open for reading would wait forever;
         // getting a reply at all is part of the check.
         return home + "/pipe.zel";
     },
     1},
    {"a file above 4 MiB", true,
     [](auto& home, auto&) {
         const std::string path = inHome(home, "big.zel", standardGame());
         // One byte over the limit: 4 << 20 is 4194304, so the file becomes 4194305 bytes. The
         // growth is zero bytes behind a complete game.
         std::filesystem::resize_file(path, (4u << 20) + 1);
         return path;
     },
     1},
    {"a remote name that climbs out", false,
     [](auto& home, auto&) {
         // A valid game lies one level above the save folder, exactly where ../x.zel leads, so the
         // name must be refused and not the content.
         inHome(home, "zel/x.zel", savedAt(6, 2));
         return std::string("../x.zel");
     },
     1},
    {"a remote absolute path", false, [](auto& home, auto&) { return inHome(home, "abs.zel", savedAt(6, 2)); }, 1},
    {"a remote hidden name", false, [](auto&, auto& saves) { return inSaves(saves, ".h.zel", savedAt(6, 2)); }, 1},
    {"a remote name of another kind", false, [](auto&, auto& saves) { return inSaves(saves, "h.xml", savedAt(6, 2)); },
     1},
    {"a remote name with a control character", false,
     [](auto&, auto& saves) { return inSaves(saves, "a\tb.zel", savedAt(6, 2)); }, 1},
    {"a remote link", false,
     [](auto& home, auto& saves) {
         // The link has a plain name and its target is a valid game, which leaves the link itself
         // as the reason to refuse.
         const std::string target = inHome(home, "real.zel", savedAt(6, 2));
         std::filesystem::create_symlink(target, saves + "/link.zel");
         return std::string("link.zel");
     },
     1},
    {"a remote FIFO", false,
     [](auto&, auto& saves) {
         ::mkfifo((saves + "/pipe.zel").c_str(), 0600);
         return std::string("pipe.zel");
     },
     1},
};

// Test names may hold only letters, digits and underscores, so other characters are dropped: "a
// file above 4 MiB" becomes afileabove4MiB. Two descriptions that differ only in dropped
// characters would clash.
INSTANTIATE_TEST_SUITE_P(Files, RefusedOpenTest, ::testing::ValuesIn(REFUSALS), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
});

} // namespace
