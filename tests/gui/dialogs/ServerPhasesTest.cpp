// A research phase and a purchase phase against the real server, made by presses in the windows;
// the server's echo gives the requests they sent. The dialogs the menus open follow.

#include "tests/gui/dialogs/DialogGame.h"

#include "client/requests/GameRequests.h"
#include "client/requests/JoinGameRequest.h"
#include "foundation/ids/NationId.h"
#include "gui/app/GameWindowMenuStrip.h"
#include "gui/dialogs/PurchasedUnitButton.h"
#include "gui/toolkit/MenuStrip.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/RealServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class ServerPhasesTest : public test::DialogGame {
protected:
    // the client leaves before the server is stopped
    ~ServerPhasesTest() override { core.gui.reset(); }

    bool shows(const std::string& title) const { return !windowDump(title).empty(); }
    std::vector<std::pair<uint32_t, uint32_t>> purchased()
    {
        std::vector<std::pair<uint32_t, uint32_t>> shown;
        if (auto dialog = parts->purchasing.lock())
            for (const auto& button : dialog->getPurchasedButtons())
                shown.emplace_back(button->getUnitType().value(), button->getCount());
        return shown;
    }
    void pressPicture(size_t n)
    {
        const auto box = nthGadget("Purchase Units", "button.gadget id=", 2 * n);
        ASSERT_TRUE(box);
        click(*box);
    }
    std::string value(const std::string& title, const std::string& caption) const
    {
        const std::string shown = windowDump(title);
        const auto at = shown.find("text=\"" + caption + "\"");
        if (at == std::string::npos)
            return "(none)";
        const auto from = shown.find("readonly text=\"", at) + 15;
        return shown.substr(from, shown.find('"', from) - from);
    }

    // Picks the item from the menus of the game window, as a user does: the window activated by
    // a click on it, then the menu's title and the item clicked in the screen's bar.
    void pickMenuItem(const std::string& label)
    {
        clickAt(400, 300);
        ui::Screen* screen = core.gui->getGameScreen()->getScreen();
        ASSERT_TRUE(test::input::pickMenuItem(*screen, core.gui->getMenuStrip()->getMenu().getMenu(), label)) << label;
    }

    test::RealServer server{"7"};
};

TEST_F(ServerPhasesTest, AResearchOfTwoAttemptsAndAPurchaseWithASaleMadeByPresses)
{
    ASSERT_TRUE(server.start());
    GuiInterface& gui = core.start(GuiInterface::Programs(), parts);
    gui.setUpMode(GuiInterface::SINGLE_PLAYER);
    ASSERT_TRUE(gui.isConnected());
    ASSERT_TRUE(gui.requestAccepted(std::make_unique<client::NewGameRequest>()));
    auto join = std::make_unique<client::JoinGameRequest>();
    for (const uint32_t nation : {1u, 2u, 3u, 4u, 5u, 6u})
        if (nation != 3)
            join->addNation(NationId(nation));
    ASSERT_TRUE(gui.requestAccepted(std::move(join)));
    server.echoedRequests();

    // the Soviet Union's research: two attempts, then End Action
    ASSERT_TRUE(settleUntil([&] { return shows("R&D"); })) << dump();
    EXPECT_EQ(value("R&D", "Treasury:"), "24");
    enterNumber("R&D", "2");
    ASSERT_TRUE(settleUntil([&] { return value("R&D", "Investment Cost:") == "10"; })) << windowDump("R&D");
    // a breakthrough, should the dice give one, is confirmed
    test::GuiDriver driver(core.process);
    driver.step([&] {
        if (const auto ok = test::findInDump(dump(), "Breakthrough!", "Ok"))
            driver.clickAt(ok->left + ok->width / 2, ok->top + ok->height / 2);
        return shows("Purchase Units");
    }, "the window \"Purchase Units\"");
    ASSERT_TRUE(click("R&D", "End Action"));
    ASSERT_TRUE(settleUntil([&] { return !shows("R&D") && shows("Purchase Units"); })) << dump();

    // two infantry and an armour bought, one infantry sold back, then End Action
    pressPicture(0);
    ASSERT_TRUE(settleUntil([&] { return purchased() == std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}}; }));
    pressPicture(0);
    ASSERT_TRUE(settleUntil([&] { return purchased() == std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}}; }));
    pressPicture(1);
    ASSERT_TRUE(settleUntil([&] { return purchased() == std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {2, 1}}; }));
    EXPECT_EQ(value("Purchase Units", "Purchases:"), "11");
    pressPicture(10);
    ASSERT_TRUE(settleUntil([&] { return purchased() == std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 1}}; }));
    EXPECT_EQ(value("Purchase Units", "Purchases:"), "8");
    ASSERT_TRUE(click("Purchase Units", "End Action"));
    EXPECT_TRUE(settleUntil([&] { return !shows("Purchase Units"); })) << dump();
    const std::string infantry = "<UnitType>1</UnitType><uint32>1</uint32>";
    const std::string armour = "<UnitType>2</UnitType><uint32>1</uint32>";
    EXPECT_EQ(server.echoedRequests(), (std::vector<std::string>{"68 <uint32>2</uint32>", "22", "53 " + infantry,
                                                                 "53 " + infantry, "53 " + armour, "54 " + infantry,
                                                                 "22"}));

    // the menus in the combat movement: the purchased units, an infantry and an armour, shown
    // over the busy game window until "Ok"
    std::string purchasedShown;
    driver.answer("Purchased Units", "Ok", "Ok", &purchasedShown);
    ASSERT_NO_FATAL_FAILURE(pickMenuItem("Purchased Units..."));
    ASSERT_TRUE(settleUntil([&] { return !driver.stepsLeft(); })) << dump();
    EXPECT_EQ(test::readOnlyTexts(test::windowOf(purchasedShown, "Purchased Units")),
              (std::vector<std::string>{"1", "1"}))
        << purchasedShown;
    EXPECT_NE(purchasedShown.find("busy backdrop"), std::string::npos) << purchasedShown;
    // the summary: the Soviet treasury less the research's 10 and the purchase's 8
    ASSERT_NO_FATAL_FAILURE(pickMenuItem("National Summary..."));
    ASSERT_TRUE(settleUntil([&] { return shows("National Summary"); })) << dump();
    EXPECT_EQ(value("National Summary", "Income:"), "24");
    EXPECT_EQ(value("National Summary", "Treasury:"), "6");
    ASSERT_TRUE(click("National Summary", "Ok"));
    EXPECT_TRUE(settleUntil([&] { return !shows("National Summary"); })) << dump();
    EXPECT_EQ(server.echoedRequests(), (std::vector<std::string>{"31", "6"}));
}

} // namespace
