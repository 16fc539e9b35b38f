// The purchase window as the views of a purchase phase drive it, and the requests its presses send.

#include "tests/gui/dialogs/DialogGame.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/TcpServerScript.h"

#include "gui/dialogs/PurchasableUnitButton.h"
#include "gui/dialogs/PurchasedUnitButton.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/testing/CallRecorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include <string>
#include <utility>
#include <vector>

namespace {

// The numbers of the views that open the phase, replace the list of purchases and end the phase;
// send() takes them as its first argument.
constexpr uint32_t START_PURCHASING = 73;
constexpr uint32_t UPDATE_PURCHASED = 74;
constexpr uint32_t STOP_PURCHASING = 24;

// The server's ten unit types in its order, with their costs.
const std::vector<std::pair<uint32_t, uint32_t>> EQUIPMENT = {
    {1, 3}, {2, 5}, {6, 12}, {7, 15}, {5, 5}, {8, 24}, {11, 18}, {10, 8}, {9, 8}, {4, 15}};

// The same element serves both lists: the number is a cost in startBody() and a count in
// purchasedBody().
std::string unit(uint32_t type, uint32_t number)
{
    return "<Unit><UnitType>" + std::to_string(type) + "</UnitType><uint32>" + std::to_string(number) + "</uint32></Unit>";
}

std::string startBody(uint32_t treasury = 32)
{
    std::string units;
    for (const auto& [type, cost] : EQUIPMENT)
        units += unit(type, cost);
    return "<NationId>1</NationId><uint32>" + std::to_string(treasury) + "</uint32><Purchasable>" + units + "</Purchasable>";
}

// The total is taken as given and not worked out from the units, so a caller has to keep it in
// step with EQUIPMENT: two of type 2 and one of type 1 make 2 * 5 + 3 = 13.
std::string purchasedBody(const std::vector<std::pair<uint32_t, uint32_t>>& units, uint32_t total)
{
    std::string list;
    for (const auto& [type, count] : units)
        list += unit(type, count);
    return "<NationId>1</NationId><uint32>" + std::to_string(total) + "</uint32><Purchased>" + list + "</Purchased>";
}

const std::string TITLE = "Purchase Units";

class PurchasingDialogTest : public test::DialogGame {
protected:
    // The refresh belongs to the start: the view alone creates the dialog, but its window stays
    // closed until the refresh.
    void startPhase()
    {
        send(START_PURCHASING, startBody());
        refresh();
    }
    // The parts hold the dialog weakly, so this works only between a start and a stop. The
    // reference stays good after the local pointer is gone because the dialog is owned elsewhere;
    // do not keep it across a STOP_PURCHASING.
    PurchasingDialog& dialog()
    {
        auto held = parts->purchasing.lock();
        EXPECT_TRUE(held);
        return *held;
    }
    // The unit types of the Equipment row and of the Purchased row.
    std::vector<uint32_t> equipment()
    {
        // The order of the row's children is the order on the screen. Each child has to be a
        // PurchasableUnitButton, as the result of the cast is used unchecked.
        std::vector<uint32_t> types;
        for (const auto& child : dialog().getEquipmentRow()->getChildren())
            types.push_back(std::dynamic_pointer_cast<PurchasableUnitButton>(child)->getUnitType().value());
        return types;
    }
    std::vector<std::pair<uint32_t, uint32_t>> purchased()
    {
        std::vector<std::pair<uint32_t, uint32_t>> shown;
        for (const auto& button : dialog().getPurchasedButtons())
            shown.emplace_back(button->getUnitType().value(), button->getCount());
        return shown;
    }
    // The readonly numbers of the window, in order: the costs, the counts, the treasury and the
    // purchases.
    std::vector<std::string> numbers() const
    {
        // The 15 skips the characters of readonly text=" and the 16 also takes off the closing
        // quote, which has to end the line. With the match at 0 and the value 32 the line has 18
        // characters, and 18 - 16 leaves the two digits.
        std::vector<std::string> texts;
        std::istringstream lines(windowDump(TITLE));
        std::string line;
        while (std::getline(lines, line))
            if (const auto at = line.find("readonly text=\""); at != std::string::npos)
                texts.push_back(line.substr(at + 15, line.size() - at - 16));
        return texts;
    }
    // Presses the nth picture of the window, the Equipment row first.
    void pressPicture(size_t n)
    {
        // A unit takes two button gadgets, its picture and the number under it, so the pictures
        // have the even places. The Equipment row has ten units, so n = 1 is its second picture at
        // 2 and n = 10 the first picture of the Purchased row at 20.
        const auto box = nthGadget(TITLE, "button.gadget id=", 2 * n);
        ASSERT_TRUE(box);
        click(*box);
    }
};

// The numbers set on buttons while the recorder listened, in order.
std::vector<uintptr_t> numbersSet(const ui::testing::CallRecorder& recorder)
{
    // Other tags and other calls are passed over, so the result tells exactly which numbers were
    // set again, and a button that was left alone adds nothing.
    std::vector<uintptr_t> numbers;
    for (const auto& call : recorder.callsNamed("setGadgetAttrs"))
        for (const auto& [tag, value] : call.tags)
            if (tag == ui::BUTTON_Integer)
                numbers.push_back(value);
    return numbers;
}

// Puts the ten costs before the rest, in the order in which numbers() reads the window. A rest of
// {"1", "32", "5"} means one purchased unit with count 1, a treasury of 32 and purchases of 5.
std::vector<std::string> costsThen(std::vector<std::string> rest)
{
    std::vector<std::string> texts;
    for (const auto& [type, cost] : EQUIPMENT)
        texts.push_back(std::to_string(cost));
    texts.insert(texts.end(), rest.begin(), rest.end());
    return texts;
}

TEST_F(PurchasingDialogTest, TheStartShowsTheEquipmentInTheViewsOrderOnTheRefresh)
{
    // No exchange is scripted, so the zero from serverResult() at the end stands for a window that
    // opened, ignored a second start and was clicked without a request.
    serve({});
    start();
    send(START_PURCHASING, startBody());
    EXPECT_EQ(windowDump(TITLE), "") << "closed until the refresh";
    refresh();
    ASSERT_NE(windowDump(TITLE), "") << dump();
    EXPECT_EQ(equipment(), (std::vector<uint32_t>{1, 2, 6, 7, 5, 8, 11, 10, 9, 4}));
    EXPECT_EQ(numbers(), costsThen({"32", "0"})) << "each cost under its picture, the treasury, no purchases";
    EXPECT_TRUE(purchased().empty());
    // a second start changes nothing; a press on a number sends nothing
    send(START_PURCHASING, "<NationId>2</NationId><uint32>5</uint32><Purchasable>" + unit(1, 3) + "</Purchasable>");
    refresh();
    EXPECT_EQ(numbers(), costsThen({"32", "0"}));
    const auto cost = nthGadget(TITLE, "readonly", 0);
    ASSERT_TRUE(cost);
    click(*cost);
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasingDialogTest, PressesBuyAndSellOneUnitOfTheirType)
{
    // Request 53 buys and is answered by 54; request 54 sells and is answered by 55. The number is
    // 1 in both, one unit for each press.
    serve({{test::request(53, "<UnitType>2</UnitType><uint32>1</uint32>"), test::accepted(54)},
           {test::request(54, "<UnitType>2</UnitType><uint32>1</uint32>"), test::accepted(55)}});
    start();
    startPhase();
    pressPicture(1);
    // The scripted server only accepts the purchase, so the test sends the update itself. The
    // Purchased row changes through this view, and the refresh makes its new button ready for the
    // press that sells.
    send(UPDATE_PURCHASED, purchasedBody({{2, 1}}, 5));
    refresh();
    EXPECT_EQ(purchased(), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}}));
    EXPECT_EQ(numbers(), costsThen({"1", "32", "5"}));
    pressPicture(10);
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasingDialogTest, AnUpdateTouchesOnlyWhatChanged)
{
    start();
    startPhase();
    send(UPDATE_PURCHASED, purchasedBody({{2, 1}}, 5));
    refresh();
    // Kept to compare identity later: an update has to change the count of this very button and
    // not replace it with a new one.
    const auto armour = dialog().getPurchasedButtons().front();
    {
        // The recorder lives only in this block, so the refresh after it is not recorded. Within
        // the block clear() separates the two updates.
        ui::testing::CallRecorder recorder;
        send(UPDATE_PURCHASED, purchasedBody({{2, 2}, {1, 1}}, 13));
        EXPECT_EQ(purchased(), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 2}, {1, 1}}));
        EXPECT_EQ(dialog().getPurchasedButtons().front(), armour) << "the button keeps its place";
        // the armour's number, the new infantry's and the purchases, nothing else
        EXPECT_EQ(numbersSet(recorder), (std::vector<uintptr_t>{2, 1, 13}));
        recorder.clear();
        send(UPDATE_PURCHASED, purchasedBody({{2, 2}, {1, 1}}, 13));
        // The total is set again even when it is the same 13, while the counts are compared first
        // and set only when they differ.
        EXPECT_EQ(numbersSet(recorder), std::vector<uintptr_t>{13}) << "the same counts leave the buttons untouched";
    }
    refresh();
    EXPECT_EQ(numbers(), costsThen({"2", "1", "32", "13"}));
    // sold out, then bought again: gone, then back at the end
    send(UPDATE_PURCHASED, purchasedBody({{1, 1}}, 3));
    EXPECT_EQ(purchased(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}}));
    // The view names type 2 first, yet the row shows type 1 first: a button that is already there
    // keeps its place and a new one goes to the end, whatever the order in the view.
    send(UPDATE_PURCHASED, purchasedBody({{2, 1}, {1, 1}}, 8));
    EXPECT_EQ(purchased(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 1}}));
    // an empty list empties the row; the treasury stays
    send(UPDATE_PURCHASED, purchasedBody({}, 0));
    refresh();
    EXPECT_TRUE(purchased().empty());
    EXPECT_EQ(numbers(), costsThen({"32", "0"}));
}

TEST_F(PurchasingDialogTest, APressBeforeTheRefreshOfAChangedRowSendsNothing)
{
    serve({});
    start();
    startPhase();
    send(UPDATE_PURCHASED, purchasedBody({{2, 1}}, 5));
    // The update has changed the row but no refresh has followed, so even a press on the first
    // Equipment picture, which did not change itself, must send nothing.
    pressPicture(0);
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasingDialogTest, EndActionSendsOnlyWhileTheFlagIsSet)
{
    // One exchange for two presses: the first falls while the flag is off and must not reach the
    // server, the second is the one that is answered.
    serve({{test::request(22), test::accepted(22)}});
    GuiInterface& gui = start();
    startPhase();
    gui.setEndActionEnabled(false);
    ASSERT_TRUE(click(TITLE, "End Action"));
    gui.setEndActionEnabled(true);
    ASSERT_TRUE(click(TITLE, "End Action"));
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasingDialogTest, TheStopClosesAndFreesTheDialogAndViewsWithoutOneChangeNothing)
{
    start();
    // No dialog exists yet, so the update and the stop find an expired pointer and must leave it
    // so. The phase that is started afterwards has to open as usual.
    send(UPDATE_PURCHASED, purchasedBody({{2, 1}}, 5));
    send(STOP_PURCHASING);
    EXPECT_TRUE(parts->purchasing.expired());
    startPhase();
    ASSERT_NE(windowDump(TITLE), "");
    send(STOP_PURCHASING);
    EXPECT_EQ(windowDump(TITLE), "");
    EXPECT_TRUE(parts->purchasing.expired()) << "freed once the handling returned";
    // one that never opened goes the same way
    send(START_PURCHASING, startBody());
    send(STOP_PURCHASING);
    EXPECT_TRUE(parts->purchasing.expired());
}

// The server sends the end of the phase just before its answer to the first of two presses
// handled in one pass: the second press's request handles it first.
TEST_F(PurchasingDialogTest, AStopKeptBeforeAPressFreesTheDialogOnlyAfterThePress)
{
    serve({{test::request(53, "<UnitType>1</UnitType><uint32>1</uint32>"), test::accepted(54),
            {documents::view(STOP_PURCHASING)}},
           {test::request(53, "<UnitType>2</UnitType><uint32>1</uint32>"), test::accepted(54)}});
    start();
    startPhase();
    const auto first = nthGadget(TITLE, "button.gadget id=", 0);
    const auto second = nthGadget(TITLE, "button.gadget id=", 2);
    ASSERT_TRUE(first && second);
    // Both clicks are put in before anything is settled, so that one pass handles them together.
    // Settling between them would handle the stop before the second press and miss the case.
    for (const auto& box : {*first, *second})
        test::input::click(box.left + box.width / 2, box.top + box.height / 2);
    settle();
    EXPECT_EQ(windowDump(TITLE), "");
    EXPECT_TRUE(parts->purchasing.expired());
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasingDialogTest, Golden)
{
    start();
    startPhase();
    // The total fits the costs: 2 * 3 + 5 = 11.
    send(UPDATE_PURCHASED, purchasedBody({{1, 2}, {2, 1}}, 11));
    refresh();
    test::expectMatchesGolden(*capture(), "purchase");
}

} // namespace

namespace {

// Over TCP, as a remote player: the two presses are handled in one pass of the input, and the
// server sends the end of the phase just before its answer to the first; the second press's
// request handles the end first, under the press.
class PurchasingOverTcpTest : public test::DialogGame {};

// The server's side of the conversation. The returned number tells where it broke off: 1 at the
// connection, 2 at the opening views, 3 and 4 at the first and second press, 6 at the end; 0 means
// that the client closed after the expected requests.
int endDuringThePresses(test::TcpPeer& peer)
{
    if (peer.receiveFrame() != documents::CONNECT_REQUEST || !peer.send(test::frame(documents::connectResponse(3))))
        return 1;
    for (const std::string& view : {documents::view(128), documents::view(START_PURCHASING, startBody()),
                                    documents::view(documents::REFRESH)})
        if (!peer.send(test::frame(view)))
            return 2;
    // Compares only the end of the document, so whatever the client puts before the request does
    // not matter. A frame that did not arrive counts as no match.
    const auto endsWith = [](const std::optional<std::string>& document, const std::string& end) {
        return document && document->size() >= end.size() && document->compare(document->size() - end.size(), end.size(), end) == 0;
    };
    // The stop and the answer go out in one send, the stop first, so the client meets the end of
    // the phase while it is still waiting for the answer to its press.
    if (!endsWith(peer.receiveFrame(), test::request(53, "<UnitType>1</UnitType><uint32>1</uint32>"))
        || !peer.send(test::frame(documents::view(STOP_PURCHASING)) + test::frame(documents::response(54, true))))
        return 3;
    if (!endsWith(peer.receiveFrame(), test::request(53, "<UnitType>2</UnitType><uint32>1</uint32>"))
        || !peer.send(test::frame(documents::response(54, true))))
        return 4;
    // the client's disconnect, then its close
    for (;;) {
        const auto document = peer.receiveFrame();
        if (!document)
            return 0;
        if (!endsWith(document, test::request(64)) || !peer.send(test::frame(documents::response(64, true))))
            return 6;
    }
}

TEST_F(PurchasingOverTcpTest, AStopBeforeTheSecondOfTwoPressesFreesTheDialogAfterThem)
{
    test::TcpServerScript script(endDuringThePresses);
    GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts);
    gui.setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    test::GuiDriver driver(core.process);
    // Queued before connectRemote(), which shows the window that this click confirms.
    driver.click("Remote Connection", "Connect");
    ASSERT_TRUE(gui.connectRemote());
    gui.postClientConnected();
    // The views come over the network in their own time, so the window is awaited for up to 50
    // passes. If it does not come, the ASSERT_TRUE below fails with the dump.
    for (int pass = 0; pass < 50 && windowDump(TITLE).empty(); ++pass)
        settle();
    const auto first = nthGadget(TITLE, "button.gadget id=", 0);
    const auto second = nthGadget(TITLE, "button.gadget id=", 2);
    ASSERT_TRUE(first && second) << dump();
    for (const auto& box : {*first, *second})
        test::input::click(box.left + box.width / 2, box.top + box.height / 2);
    settle();
    EXPECT_EQ(windowDump(TITLE), "");
    EXPECT_TRUE(parts->purchasing.expired());
    // Ends the client before the result is asked for: the server's last loop returns 0 only once
    // the connection is closed.
    core.gui.reset();
    EXPECT_EQ(script.result(), 0);
}

} // namespace
