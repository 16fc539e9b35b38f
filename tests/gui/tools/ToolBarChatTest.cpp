/*
 * Types into the bar's chat field as a user would and checks both ends: the requests a scripted
 * server receives, and the text the window's dump shows for the field and the chat list. A sent
 * line leaves the field but does not enter the list by itself; the list is filled by addChatText()
 * for server views and addChatLine() for local lines. serve() fixes the expected requests before
 * the client starts, and serverResult() at the end tells whether exactly those came.
 */
#include "ToolBarScreen.h"

#include "client/views/AddChatTextRequest.h"
#include "platform/display/Latin1Text.h"
#include "platform/ui/classes/ListBrowserGadget.h"
#include "tests/client/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::ExpectedRequest;

constexpr uint32_t CHAT_RESPONSE = 72;
const std::string CHAT_HELLO = "<Id>70</Id><string>hello</string></Zel>";

class ToolBarChatTest : public test::ToolBarScreen {};

TEST_F(ToolBarChatTest, ReturnAndTabSendTheLineAndLeaveTheFieldEmptyAndActive)
{
    // Three requests are expected: one for Return, one for Tab, and one for Return in an empty
    // field, which sends an empty string instead of nothing.
    serve({{CHAT_HELLO, CHAT_RESPONSE}, {CHAT_HELLO, CHAT_RESPONSE}, {"<Id>70</Id><string></string></Zel>", CHAT_RESPONSE}});
    start();
    const std::string listBefore = gadgetLine("listbrowser.gadget");
    clickChatField();
    type("hello");
    EXPECT_NE(chatLine().find("text=\"hello\""), std::string::npos) << chatLine();
    key(ui::RAWKEY_RETURN);
    EXPECT_NE(chatLine().find("active text=\"\""), std::string::npos) << "emptied and active: " << chatLine();
    EXPECT_EQ(gadgetLine("listbrowser.gadget"), listBefore) << "the own line comes back from the server only";

    // Typed without another click, so it arrives only if the field stayed active after Return.
    type("hello");
    key(ui::RAWKEY_TAB);
    EXPECT_NE(chatLine().find("text=\"\""), std::string::npos) << chatLine();

    clickChatField();
    key(ui::RAWKEY_RETURN);
    EXPECT_NE(chatLine().find("active text=\"\""), std::string::npos) << chatLine();
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ToolBarChatTest, ClickingElsewhereSendsNothingAndKeepsTheText)
{
    // With an empty script, any chat request would make the server's result fail.
    serve({});
    start();
    clickChatField();
    type("hello");
    click(*boxOfText("End Action"));
    EXPECT_NE(chatLine().find("text=\"hello\""), std::string::npos) << chatLine();
    EXPECT_EQ(serverResult(), 0) << "the End Action press goes to nobody: the game view gives its listener";
}

// The keyboard's text arrives as UTF-8 and reaches the field as Latin-1: the e acute as one byte,
// the euro sign never.
TEST_F(ToolBarChatTest, TextOutsideLatin1NeverEntersTheField)
{
    serve({{"<Id>70</Id><string>caf\xE9 </string></Zel>", CHAT_RESPONSE}});
    start();
    clickChatField();
    // The nine UTF-8 bytes become five Latin-1 ones: c, a, f, E9 and the space. The euro sign has
    // no Latin-1 code and leaves nothing behind, so the space ends the line.
    for (const char latin1 : display::latin1FromUtf8("caf\xC3\xA9 \xE2\x82\xAC")) {
        display::RawEvent text{display::RawEvent::Kind::Text};
        // Where char is signed, E9 is negative; the cast brings back the byte value 0xE9.
        text.latin1 = static_cast<uint8_t>(latin1);
        test::input::inject(text);
    }
    settle();
    EXPECT_NE(chatLine().find("text=\"caf\xE9 \""), std::string::npos) << chatLine();
    key(ui::RAWKEY_RETURN);
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ToolBarChatTest, ChatViewsAndRobotLinesAreShownAsTheyCame)
{
    start();
    bar->addChatText(readBody<client::AddChatTextRequest>(142, "<string>hello</string>"));
    EXPECT_NE(gadgetLine("listbrowser.gadget").find("text=\"hello\""), std::string::npos) << dump();
    // Views and local lines share one list in order of arrival; the dump joins the visible ones
    // with a bar character.
    bar->addChatLine("Axis> hi");
    EXPECT_NE(gadgetLine("listbrowser.gadget").find("text=\"hello|Axis> hi\""), std::string::npos) << dump();
}

TEST_F(ToolBarChatTest, TheListKeepsTheLast100LinesWithTheNewestInView)
{
    start();
    for (int line = 1; line <= 101; ++line)
        bar->addChatText(readBody<client::AddChatTextRequest>(142, "<string>" + std::to_string(line) + "</string>"));
    std::string shown;
    // The dump holds the rows in view, here ten: 92 to 101. The total therefore has to be asked of
    // the gadget itself further down.
    for (int line = 92; line <= 101; ++line)
        shown += (shown.empty() ? "" : "|") + std::to_string(line);
    const std::string list = gadgetLine("listbrowser.gadget");
    EXPECT_NE(list.find("text=\"" + shown + "\""), std::string::npos) << list;
    uintptr_t lines = 0;
    // The offset 4 skips the characters of " id="; stoi then reads the digits and stops at the
    // first other character.
    const auto id = std::stoi(list.substr(list.find(" id=") + 4));
    uintptr_t open = 0;
    ui::getAttr(ui::WINDOW_Window, window->getObject(), &open);
    ASSERT_TRUE(ui::getAttr(ui::LISTBROWSER_TotalNodes,
        ui::testing::findGadget(reinterpret_cast<ui::Window*>(open), static_cast<uint16_t>(id)), &lines));
    EXPECT_EQ(lines, 100u) << "line 1 went with line 101";
}

// A field keeps at most 255 characters, so a chat line always fits its request.
TEST_F(ToolBarChatTest, TheFieldKeepsAtMost255Characters)
{
    serve({{"<Id>70</Id><string>" + std::string(255, 'x') + "</string></Zel>", CHAT_RESPONSE}});
    start();
    clickChatField();
    // Of the 300 characters typed, the last 45 are dropped, and the request carries the 255 that
    // the field kept.
    type(std::string(300, 'x'));
    EXPECT_NE(chatLine().find("text=\"" + std::string(255, 'x') + "\""), std::string::npos) << chatLine();
    key(ui::RAWKEY_RETURN);
    EXPECT_EQ(serverResult(), 0);
}

// In a single-player game nobody reads the chat: the field takes no input, while the robots'
// lines and the server's chat views still show.
TEST_F(ToolBarChatTest, ASinglePlayerGameDisablesTheFieldButShowsTheLines)
{
    serve({});
    GuiInterface& gui = startCore();
    // play() runs the game until setDone(), so the checks have to run from inside it, once the
    // condition at the end, isSinglePlayer(), holds.
    test::Later inGame(core.process, 50000, [&] {
        showBar(gui);
        EXPECT_NE(chatLine().find(" disabled"), std::string::npos) << chatLine();
        clickChatField();
        type("hello");
        key(ui::RAWKEY_RETURN);
        EXPECT_NE(chatLine().find("text=\"\""), std::string::npos) << "typing is impossible: " << chatLine();
        bar->addChatLine("Axis> hi");
        bar->addChatText(readBody<client::AddChatTextRequest>(142, "<string>hello</string>"));
        EXPECT_NE(gadgetLine("listbrowser.gadget").find("text=\"Axis> hi|hello\""), std::string::npos) << dump();
        core.process.setDone();
    }, [&] { return gui.isSinglePlayer(); });
    gui.play(GuiInterface::SINGLE_PLAYER);
    // Without this check the test would pass even if the callback, and all the expectations in it,
    // had never run.
    EXPECT_TRUE(inGame.ran());
    EXPECT_TRUE(gui.isSinglePlayer());
    EXPECT_EQ(serverResult(), 0) << "nothing was sent";
}

} // namespace
