/*
 * Sends progress views through the bridge and compares the whole XML document that reaches the one
 * connected player, so a changed id, element, order or value fails its row. Each table runs on a
 * single fixture: the board keeps what earlier rows did to it, while received() empties the
 * player's list so that a row sees just its own documents. No game session is open, so a broadcast
 * goes to every connected player. The chat test also parses the document and checks the text that
 * comes back.
 */
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "server/model/GameOverStats.h"
#include "server/model/Territory.h"
#include "server/sequence/ActionState.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The smallest action state that setTurn can be given; its id is what the turn row expects as
// ActionId 3.
class PurchasePhase : public ActionState {
public:
    const ActionId& actionId() const override { return ActionId::PURCHASE; }
};

class ProgressViews : public ViewTest {
public:
    PurchasePhase purchase;
};

struct ProgressCase {
    const char* what;
    std::function<void(ProgressViews&)> send;
    // Holds the Id element and what follows it; viewDocument adds the declaration and the
    // envelope.
    std::string idAndBody;
};

TEST_F(ProgressViews, EachViewCarriesItsFieldsInOrder)
{
    // The rows run in order on one board, so Japan must be sent without technologies before the
    // next row gives it two. Its 12 and 22 come from SmallSetup, which adds the nation's id, 2, to
    // 10 and 20.
    const ProgressCase cases[] = {
        {"refresh", [](ProgressViews& t) { t.bridge.refresh(); }, "<Id>1</Id>"},
        {"start of the game", [](ProgressViews& t) { t.bridge.startGame(); }, "<Id>33</Id>"},
        {"shutdown", [](ProgressViews& t) { t.bridge.shutdown(); }, "<Id>42</Id>"},
        {"turn", [](ProgressViews& t) { t.bridge.setTurn(t.purchase, t.nation(NationId::GERMANY)); },
         "<Id>25</Id><ActionId>3</ActionId><NationId>1</NationId>"},
        {"territory with its current owner",
         [](ProgressViews& t) {
             // The territory starts out British (4), so the expected NationId 1 shows that the
             // view takes the owner at the time of the call.
             t.territory(8)->setOwner(t.nation(NationId::GERMANY));
             t.bridge.updateTerritory(t.territory(8));
         },
         "<Id>129</Id><TerritoryId>8</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>"},
        {"nation without technologies", [](ProgressViews& t) { t.bridge.updateNation(t.nation(NationId::JAPAN)); },
         "<Id>140</Id><NationId>2</NationId><uint32>12</uint32><uint32>22</uint32>"},
        {"nation with technologies in the order gained",
         [](ProgressViews& t) {
             // The higher number is added first: the expected 6, 2 tells the order gained from a
             // sorted one, which would be 2, 6.
             t.nation(NationId::JAPAN)->addTechnology(TechnologyId::HEAVY_BOMBERS);
             t.nation(NationId::JAPAN)->addTechnology(TechnologyId::ROCKETS);
             t.bridge.updateNation(t.nation(NationId::JAPAN));
         },
         "<Id>140</Id><NationId>2</NationId><uint32>12</uint32><uint32>22</uint32>"
         "<TechnologyList><TechnologyId>6</TechnologyId><TechnologyId>2</TechnologyId></TechnologyList>"},
        {"surrender of the first team",
         [](ProgressViews& t) { t.bridge.stopGame(GameOverStats(TeamId::TEAM_2, VerdictId::SURRENDER_VICTORY)); },
         "<Id>34</Id><TeamId>2</TeamId><VerdictId>3</VerdictId>"},
        {"capitals taken by the first team",
         [](ProgressViews& t) { t.bridge.stopGame(GameOverStats(TeamId::TEAM_1, VerdictId::MILITARY_VICTORY)); },
         "<Id>34</Id><TeamId>1</TeamId><VerdictId>1</VerdictId>"},
        {"negative scroll values", [](ProgressViews& t) { t.bridge.scrollMap(-120, 40, -1); },
         "<Id>35</Id><int32>-120</int32><int32>40</int32><int32>-1</int32>"},
        {"chat text", [](ProgressViews& t) { t.bridge.addChatText("a > \"b\""); },
         "<Id>142</Id><string>a > \"b\"</string>"},
    };
    for (const ProgressCase& row : cases) {
        SCOPED_TRACE(row.what);
        row.send(*this);
        // Comparing with a vector of one document also fails the row when nothing arrives or when
        // more than one document does.
        EXPECT_EQ(received(), std::vector<std::string>{viewDocument(row.idAndBody)});
    }
}

struct ChatCase {
    const char* what;
    std::string text;
    std::string written;
    std::string readBack;
};

// Whatever a player types comes back out of the document as it was, except the control
// characters that no XML document can hold, which are left out.
TEST_F(ProgressViews, AChatTextYieldsAWellFormedDocument)
{
    // A carriage return is written as a character reference because an XML parser turns a raw one
    // into a line feed. The text with the control characters needs its length, 11, since a
    // constructor without it would stop at the nul. The last literal is split before its e, which
    // would otherwise be read as another digit of the hex escape.
    const ChatCase cases[] = {
        {"markup", "Tom & Jerry <3", "Tom &amp; Jerry &lt;3", "Tom & Jerry <3"},
        {"end of a character section", "x]]>y", "x]]&gt;y", "x]]>y"},
        {"a section of its own", "<![CDATA[a]]>", "&lt;![CDATA[a]]&gt;", "<![CDATA[a]]>"},
        {"tab, line feed and carriage return", "a\tb\nc\rd", "a\tb\nc&#13;d", "a\tb\nc\rd"},
        {"forbidden control characters", std::string("bell\x07 nul\x00!", 11), "bell nul!", "bell nul!"},
        {"Latin-1 letters", "Gr\xfc\xdf" "e", "Gr\xfc\xdf" "e", "Gr\xfc\xdf" "e"},
    };
    for (const ChatCase& row : cases) {
        SCOPED_TRACE(row.what);
        bridge.addChatText(row.text);
        const auto documents = received();
        // Ends the test here if the count is wrong, because the lines below index the first
        // document.
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_EQ(documents[0], viewDocument("<Id>142</Id><string>" + row.written + "</string>"));

        ByteBuffer buffer(static_cast<uint32_t>(documents[0].size()));
        buffer.put(documents[0]);
        auto root = XmlParser::parse(buffer);
        // The three children are Type, Id and string, so index 2 is the chat text; the count is
        // asserted before it is used as a bound.
        ASSERT_EQ(root->countChildren(), 3u);
        EXPECT_EQ(root->children()[2]->text(), row.readBack);
    }
}

} // namespace
