/*
 * Runs unit placement on a bar shown in a window: start, update and stop views are built as XML
 * and handed to the bar, and the outcome is read from the chooser's entries, the window's dump and
 * the messages posted. A start puts a chooser in the bar and names its first entry, arrows and
 * updates change the choice, and a stop takes the chooser out. Two tests add a
 * DeploymentController, one of them to turn map clicks into requests. The bar's address is the key
 * for the chooser's messages, the map's address the key for the markers.
 */
#include "MapBesideBarScreen.h"

#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "gui/map/DeployableUnitChosenMessage.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/DeployedMarkerChosenMessage.h"
#include "gui/map/UnitsDeployedMessage.h"
#include "gui/toolkit/Font.h"
#include "gui/tools/DeploymentController.h"
#include "gui/tools/ToolBarDeploymentChooser.h"
#include "gui/tools/invalid_choice.h"
#include "tests/client/views/ViewTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t LAND = 1;
constexpr uint32_t SEA = 2;
// A placement goes out as request 55 and is answered by 56, a recall goes out as 56 and is
// answered by 57, so 56 has two meanings that depend on the direction.
constexpr uint32_t DEPLOY_RESPONSE = 56;
constexpr uint32_t RECALL_RESPONSE = 57;

// A unit type still to place: type, nation, count.
struct Units {
    uint32_t type;
    uint32_t count;
    // Initialisers follow the member order of type, count, nation: {1, 3} is three units of type 1
    // for nation 1, and {2, 3, 5} is three units of type 2 for nation 5.
    uint32_t nation = 1;
};

std::string deployable(const std::vector<Units>& list)
{
    std::string body = "<Deployable>";
    // The nation is written between type and count, unlike the member order. An empty list leaves
    // the bare pair of tags, which serves as a view without units.
    for (const Units& u : list)
        body += "<Unit><UnitType>" + std::to_string(u.type) + "</UnitType><NationId>" + std::to_string(u.nation)
            + "</NationId><uint32>" + std::to_string(u.count) + "</uint32></Unit>";
    return body + "</Deployable>";
}

// Start and update views share one body format; they differ in their number, 83 here and 86 below,
// and in the class that reads them.
client::StartUnitDeploymentRequest startView(const std::vector<Units>& list)
{
    return readBody<client::StartUnitDeploymentRequest>(83, deployable(list));
}

client::UpdateDeployableUnitsRequest updateView(const std::vector<Units>& list)
{
    return readBody<client::UpdateDeployableUnitsRequest>(86, deployable(list));
}

// The body of a placement (55) or a recall (56) of one unit.
std::string oneUnit(uint32_t request, uint32_t type, uint32_t territory)
{
    // The count is fixed at 1, as a click places or takes back a single unit. The text has the
    // root's closing tag but not its opening one.
    return "<Id>" + std::to_string(request) + "</Id><UnitType>" + std::to_string(type) + "</UnitType><uint32>1</uint32><TerritoryId>"
        + std::to_string(territory) + "</TerritoryId></Zel>";
}

// What the bar posts for the placement, in order: "chosen N" with the type's number, or "none".
class PlacementMessages {
public:
    explicit PlacementMessages(const void* key)
        : m_key(key)
    {
        // Both handlers are registered with this object's address, so a recorder has to stay where
        // it was built until its destructor has run.
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &PlacementMessages::chosen));
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &PlacementMessages::deployed));
    }
    ~PlacementMessages()
    {
        // Key, object and handler must be the same as in the constructor. A handler added there
        // needs its line here too, or the messenger would keep a subscription of a dead object.
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &PlacementMessages::chosen));
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &PlacementMessages::deployed));
    }
    void chosen(const DeployableUnitChosenMessage& message, PublisherKey)
    {
        names.push_back("chosen " + std::to_string(message.getUnitType().value()));
    }
    void deployed(const UnitsDeployedMessage&, PublisherKey) { names.emplace_back("none"); }

    std::vector<std::string> names;

private:
    const void* m_key;
};

class PlacementTest : public test::MapBesideBarScreen {
protected:
    // Ends the subscriptions before the fixture's destructor starts. In tests that used plain
    // open() or start() the pointer is null and reset() does nothing.
    void TearDown() override { messages.reset(); }

    GuiInterface& openWithMessages()
    {
        GuiInterface& gui = open();
        // The bar's address is the key, so the recorder is made after open() has returned.
        messages = std::make_unique<PlacementMessages>(bar.get());
        return gui;
    }
    // Usable between a start and a stop view; outside that span the bar's pointer is null and must
    // not be followed.
    ToolBarDeploymentChooser& chooser() const { return *bar->getDeploymentChooser(); }
    // The entries as "type:count", in order.
    std::string entries() const
    {
        std::string text;
        for (const auto& entry : chooser().getEntries())
            text += (text.empty() ? "" : " ") + std::to_string(entry.type.value()) + ":" + std::to_string(entry.count);
        return text;
    }
    std::string choice() const
    {
        // getChoice() throws invalid_choice when nothing is chosen, hence the question first.
        return chooser().hasChoice() ? std::to_string(chooser().getChoice().value()) : "none";
    }
    // The gadget lines of the window's buttons, top to bottom, that are read-only or not.
    std::vector<std::string> buttons(bool readOnly) const
    {
        std::istringstream lines(dump());
        std::string line;
        std::vector<std::string> found;
        // Comparing the search result with the flag lets one loop serve both kinds: with readOnly
        // false, a line is kept when the word is absent.
        while (std::getline(lines, line))
            if (line.find("button.gadget") != std::string::npos && (line.find(" readonly") != std::string::npos) == readOnly)
                found.push_back(line);
        return found;
    }
    // Under the nation and the phase: the chooser's picture, then its count.
    std::string countLine() const { return buttons(true).at(3); }
    // The chooser's left (0) and right (1) arrows, the first buttons that take presses.
    void pressArrow(size_t which)
    {
        auto box = test::boxOfLine(buttons(false).at(which));
        // The dump's first line gives the window's frame, whose corner is added to the gadget's
        // box to get the place to click. Without a chooser, index 0 would be End Action and index
        // 1 would throw.
        const auto frame = test::boxOfLine(dump().substr(0, dump().find('\n')));
        box->left += frame->left;
        box->top += frame->top;
        click(*box);
    }
    void show()
    {
        // A start or stop changes which gadgets the window holds, so it is reattached before the
        // dump is read or an arrow pressed. After updates settle() alone is enough.
        window->reattach();
        settle();
    }
    // A placed unit's marker clicked as its adapter posts it.
    void chooseMarker(uint32_t type, uint32_t territory)
    {
        // The message carries the address of this local marker, so a subscriber may use it during
        // the post but not keep it.
        DeployedMarker marker(*services, UnitType(type), NationId::GERMANY, 1, CombatTarget::NONE,
            &gameMap->getGameSpace(TerritoryId(territory)));
        Messenger::instance().post(gameMap.get(), DeployedMarkerChosenMessage(&marker));
    }

    std::unique_ptr<PlacementMessages> messages;
};

TEST_F(PlacementTest, TheStartShowsAndNamesTheFirstEntryBeforeItReturns)
{
    GuiInterface& gui = openWithMessages();
    bar->startUnitDeployment(startView({{1, 3}, {2, 1}}));
    // Checked before show(), because the post has to happen inside the start call itself.
    EXPECT_EQ(messages->names, std::vector<std::string>{"chosen 1"});
    show();
    EXPECT_EQ(entries(), "1:3 2:1");
    EXPECT_EQ(choice(), "1");
    EXPECT_NE(countLine().find("text=\"3\""), std::string::npos) << dump();
    // A frameless button is its font's line height and 3 pixels above and below: font 5's.
    EXPECT_EQ(test::boxOfLine(countLine())->height, gui.getFont(5)->getTextAttr().ta_YSize + 6) << countLine();
}

// In the row with three entries, right from 1 goes to 2, then 5, then back to 1, whose count 3 is
// shown. With a single entry the choice cannot move, and a press posts nothing.
TEST_F(PlacementTest, TheArrowsStepRoundTheEntries)
{
    openWithMessages();
    const struct {
        const char* what;
        std::vector<Units> units;
        std::vector<size_t> presses; // 0 left, 1 right
        std::string choice;
        std::vector<std::string> posted;
        std::string count;
    } CASES[] = {
        {"right from infantry", {{1, 3}, {2, 1}}, {1}, "2", {"chosen 2"}, "1"},
        {"left from infantry wraps round", {{1, 3}, {2, 1}}, {0}, "2", {"chosen 2"}, "1"},
        {"right from the last of three", {{1, 3}, {2, 1}, {5, 2}}, {1, 1, 1}, "1", {"chosen 2", "chosen 5", "chosen 1"}, "3"},
        {"left back from the first", {{1, 3}, {2, 1}, {5, 2}}, {1, 0, 0}, "5", {"chosen 2", "chosen 1", "chosen 5"}, "2"},
        {"one entry", {{6, 4}}, {0, 1}, "6", {}, "4"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        // A start is ignored while a chooser is in the bar, so the previous row's must go first.
        // On the first row there is none, and the stop has no effect.
        bar->stopUnitDeployment(client::StopUnitDeploymentRequest());
        bar->startUnitDeployment(startView(c.units));
        show();
        // Drops the message posted by the start, so that the list holds the presses' messages
        // alone.
        messages->names.clear();
        for (const size_t press : c.presses)
            pressArrow(press);
        EXPECT_EQ(choice(), c.choice);
        EXPECT_EQ(messages->names, c.posted);
        EXPECT_NE(countLine().find("text=\"" + c.count + "\""), std::string::npos) << countLine();
    }
}

// Types already shown keep their place and take the new count, missing ones go, and new ones are
// appended. From 1:3 2:1 with 2 chosen, the list 5:1 1:2 gives 1:2 5:1; 2 is gone, so the choice
// falls to the first entry, 1. An update names the choice again even when it has not changed.
TEST_F(PlacementTest, AnUpdateMergesItsListIntoTheEntries)
{
    openWithMessages();
    const struct {
        const char* what;
        std::vector<Units> start;
        size_t rightPresses;
        // Each inner list is one update view, applied in turn. {{}} is one update without units,
        // not an absence of updates.
        std::vector<std::vector<Units>> updates;
        std::string entries;
        std::string choice;
        std::vector<std::string> posted;
        std::string count;
    } CASES[] = {
        {"new counts keep the choice and name it again", {{1, 3}, {2, 1}}, 1, {{{1, 2}, {2, 4}}}, "1:2 2:4", "2",
            {"chosen 2"}, "4"},
        {"the chosen type gone: the first entry", {{1, 3}, {2, 1}}, 1, {{{5, 1}, {1, 2}}}, "1:2 5:1", "1",
            {"chosen 1"}, "2"},
        {"a new type comes last", {{1, 3}, {2, 1}}, 0, {{{7, 1}, {1, 3}, {2, 1}}}, "1:3 2:1 7:1", "1", {"chosen 1"},
            "3"},
        {"an empty list blanks the chooser", {{1, 3}, {2, 1}}, 0, {{}}, "", "none", {"none"}, ""},
        {"units again after none: the first entry", {{1, 3}}, 0, {{}, {{2, 1}, {1, 1}}}, "2:1 1:1", "2",
            {"none", "chosen 2"}, "1"},
        {"a count of 0 stays and shows", {{1, 3}, {2, 1}}, 0, {{{1, 0}, {2, 1}}}, "1:0 2:1", "1", {"chosen 1"}, "0"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        bar->stopUnitDeployment(client::StopUnitDeploymentRequest());
        bar->startUnitDeployment(startView(c.start));
        show();
        for (size_t press = 0; press < c.rightPresses; ++press)
            pressArrow(1);
        messages->names.clear();
        for (const auto& update : c.updates)
            bar->updateDeployableUnits(updateView(update));
        settle();
        EXPECT_EQ(entries(), c.entries);
        EXPECT_EQ(choice(), c.choice);
        EXPECT_EQ(messages->names, c.posted);
        EXPECT_NE(countLine().find("text=\"" + c.count + "\""), std::string::npos) << countLine();
        if (c.choice == "none") {
            EXPECT_THROW(chooser().getChoice(), invalid_choice);
            // Index 2 is the chooser's picture, just before the count. An emptied chooser keeps
            // both gadgets, with blank text.
            EXPECT_NE(buttons(true).at(2).find("text=\"\""), std::string::npos);
        }
    }
}

TEST_F(PlacementTest, ViewsThatDoNotMatchTheChooserChangeNothing)
{
    openWithMessages();
    bar->updateDeployableUnits(updateView({{1, 3}}));
    bar->stopUnitDeployment(client::StopUnitDeploymentRequest());
    EXPECT_FALSE(bar->getDeploymentChooser());

    // An empty start still creates a chooser but posts nothing, whereas an update that empties a
    // filled one posts "none".
    bar->startUnitDeployment(startView({}));
    ASSERT_TRUE(bar->getDeploymentChooser());
    EXPECT_EQ(entries(), "");
    EXPECT_TRUE(messages->names.empty());

    bar->stopUnitDeployment(client::StopUnitDeploymentRequest());
    bar->startUnitDeployment(startView({{1, 3}, {2, 1}}));
    const ToolBarDeploymentChooser* shown = bar->getDeploymentChooser().get();
    messages->names.clear();
    // A second start is dropped whole: the chooser stays the same object, its entries are not
    // merged and no message goes out.
    bar->startUnitDeployment(startView({{5, 1}}));
    EXPECT_EQ(bar->getDeploymentChooser().get(), shown);
    EXPECT_EQ(entries(), "1:3 2:1");
    EXPECT_TRUE(messages->names.empty());
    show();
    EXPECT_EQ(buttons(false).size(), 3u) << "the two arrows and End Action";

    bar->stopUnitDeployment(client::StopUnitDeploymentRequest());
    EXPECT_FALSE(bar->getDeploymentChooser());
    show();
    EXPECT_EQ(buttons(false).size(), 1u) << dump();
}

// The scripted server takes exactly these requests in this order, and fails on any other.
TEST_F(PlacementTest, ClicksPlaceTheChosenTypeAndMarkersTakeOneBack)
{
    const uint32_t land = territoryOf(LAND);
    const uint32_t otherLand = territoryOf(LAND, 1);
    const uint32_t sea = territoryOf(SEA);
    serve({
        {oneUnit(55, 1, land), DEPLOY_RESPONSE},
        {oneUnit(55, 2, otherLand), DEPLOY_RESPONSE, {}, false},
        {oneUnit(56, 1, land), RECALL_RESPONSE},
        {oneUnit(56, 2, otherLand), RECALL_RESPONSE},
        {oneUnit(55, 1, sea), DEPLOY_RESPONSE},
    });
    GuiInterface& gui = openWithMessages();
    controller = std::make_unique<DeploymentController>(gui, *gameMap, *bar);
    // No chooser is in the bar yet, so this click must send nothing. The first expected request
    // belongs to the same click after the start.
    chooseSpace(land);
    bar->startUnitDeployment(startView({{1, 3}, {2, 1}}));
    show();
    chooseSpace(land);
    pressArrow(1);
    chooseSpace(otherLand);
    // Posted under the bar's key instead of the default one, so the controller must not hear it.
    chooseSpace(otherLand, bar.get());
    chooseMarker(1, land);
    // With no choice left, the next click on land sends nothing, yet the marker after it is still
    // taken back: a recall takes its type from the marker, not from the chooser.
    bar->updateDeployableUnits(updateView({}));
    chooseSpace(land);
    chooseMarker(2, otherLand);
    bar->updateDeployableUnits(updateView({{1, 1}}));
    chooseSpace(sea);
    // Once the controller is gone, neither a space nor a marker may lead to a request.
    controller.reset();
    chooseSpace(land);
    chooseMarker(1, land);
    EXPECT_EQ(finish(), 0);
}

TEST_F(PlacementTest, BuildingSetsTheSelectCursor)
{
    GuiInterface& gui = open();
    // Cursor 5 is set first so that the change to cursor 0 can be seen. Ending the controller
    // leaves 0 and does not bring 5 back.
    gameMap->setCursor(gui.getCursor(5));
    ASSERT_EQ(mapCursor(), gui.getCursor(5));
    controller = std::make_unique<DeploymentController>(gui, *gameMap, *bar);
    EXPECT_EQ(mapCursor(), gui.getCursor(0));
    controller.reset();
    EXPECT_EQ(mapCursor(), gui.getCursor(0));
}

TEST_F(PlacementTest, TheChooserShowsThePictureTheCountAndTheArrows)
{
    start();
    bar->setNationText("United States");
    bar->setPhaseText("Mobilize Units");
    // The first entry is the chosen one, so the picture is of type 2 with the count 3, although
    // type 1 stands in the list as well.
    bar->startUnitDeployment(startView({{2, 3, 5}, {1, 2, 5}}));
    show();
    test::expectMatchesGolden(*capture(), "chooser");
}

} // namespace
