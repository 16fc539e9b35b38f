// A research phase and a purchase phase against the real server, made by presses in the windows.

#include "tests/gui/dialogs/DialogGame.h"

#include "client/requests/GameRequests.h"
#include "client/requests/JoinGameRequest.h"
#include "foundation/ids/NationId.h"
#include "gui/dialogs/PurchasedUnitButton.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The server's dice and its TCP port for the test's life.
class ServerEnvironment {
public:
    ServerEnvironment()
    {
        ::setenv("ZEL_DICE_SEED", "7", 1);
        ::setenv("ZEL_TCP_PORT", "0", 1);
    }
    ~ServerEnvironment()
    {
        ::unsetenv("ZEL_DICE_SEED");
        ::unsetenv("ZEL_TCP_PORT");
    }
};

class ServerPhasesTest : public test::DialogGame {
protected:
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

    ServerEnvironment environment;
};

TEST_F(ServerPhasesTest, AResearchOfTwoAttemptsAndAPurchaseWithASaleMadeByPresses)
{
    GuiInterface& gui = core.start(GuiInterface::Programs(), parts);
    ASSERT_TRUE(gui.connectLocal());
    ASSERT_TRUE(gui.requestAccepted(std::make_unique<client::NewGameRequest>()));
    auto join = std::make_unique<client::JoinGameRequest>();
    for (const uint32_t nation : {1u, 2u, 3u, 4u, 5u, 6u})
        if (nation != 3)
            join->addNation(NationId(nation));
    ASSERT_TRUE(gui.requestAccepted(std::move(join)));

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
    });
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
}

} // namespace
