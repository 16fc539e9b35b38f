// The purchased units: the list the server gives, shown modally over a busy game window.

#include "tests/gui/dialogs/DialogGame.h"

#include "foundation/ids/bad_id.h"
#include "gui/app/ShowPurchasedCommand.h"
#include "gui/dialogs/PurchasedDialog.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string TITLE = "Purchased Units";

// Builds the answer to one request, with its Unit elements in the order of the vector. The pairs
// are no map, so a type can stand in it twice. With withList false the PurchasedList element is
// left out and the units are ignored, which differs from an empty element: both forms have to show
// the same frame.
std::string purchasedUnits(const std::vector<std::pair<uint32_t, uint32_t>>& units, bool withList = true)
{
    std::string body = "<NationId>1</NationId>";
    if (withList) {
        body += "<PurchasedList>";
        for (const auto& [type, count] : units)
            body += "<Unit><UnitType>" + std::to_string(type) + "</UnitType><uint32>" + std::to_string(count)
                + "</uint32></Unit>";
        body += "</PurchasedList>";
    }
    return documents::response(70, true, body);
}

const std::string GET_PURCHASED = test::request(31);

class PurchasedDialogTest : public test::DialogGame {
protected:
    // Shows the dialog; what the window showed (empty: none), whether the game window was busy
    // meanwhile, and how it ends: "Ok" or the end of the program.
    struct Shown {
        std::string window;
        bool busy = false;
        // The caption of the frame, the root's first child.
        std::string caption;
    };
    // The driver's steps are queued before dialog.show(), because that call returns only when the
    // modal window has ended. The result is copied into Shown while the window is open, and the
    // checks after the call hold for every test that comes through here: the window is gone and
    // the game window is no longer busy.
    Shown show(GuiInterface& gui, bool byOk = true)
    {
        Shown shown;
        PurchasedDialog dialog(gui);
        test::GuiDriver driver(core.process);
        driver.step([&] {
            shown.window = windowDump(TITLE);
            shown.busy = gui.getGameWindow()->isBusy();
            // The attribute arrives as an integer that holds a pointer to the text, so it is
            // copied into a string while the dialog that owns the frame still lives.
            uintptr_t caption = 0;
            if (ui::getAttr(ui::LAYOUT_Label, dialog.getRootLayout()->getChildren().front()->getObject(), &caption))
                shown.caption = reinterpret_cast<const char*>(caption);
            return !shown.window.empty();
        }, "the window \"Purchased Units\"");
        if (byOk)
            driver.click(TITLE, "Ok");
        else
            driver.during([this] { core.process.setDone(); });
        // Blocks until the queued click on Ok or the queued setDone() ends the dialog; without one
        // of them the call would have no reason to return.
        dialog.show();
        EXPECT_EQ(windowDump(TITLE), "");
        EXPECT_FALSE(gui.getGameWindow()->isBusy());
        return shown;
    }
    // The numbers under the pictures, left to right.
    static std::vector<std::string> counts(const std::string& window) { return test::readOnlyTexts(window); }
    // The size of the frame, the root's first child.
    static std::string frameSize(const std::string& window)
    {
        // The first layout.gadget in the dump is the root, so the search that starts one character
        // after it finds the frame. The result reads like "80x60"; if no box can be read from the
        // line, the line itself is returned.
        const auto root = window.find("layout.gadget");
        const auto frame = window.find("layout.gadget", root + 1);
        const auto line = window.substr(frame, window.find('\n', frame) - frame);
        const auto box = test::boxOfLine("gadget " + line);
        return box ? std::to_string(box->width) + "x" + std::to_string(box->height) : line;
    }
};

TEST_F(PurchasedDialogTest, TheListedUnitsStandSideBySideUntilOk)
{
    // One exchange for each call of show(): the first lists two types, the second the same type
    // twice, which must stay two items and not be added up to 5.
    serve({{GET_PURCHASED, purchasedUnits({{1, 3}, {2, 12}})}, {GET_PURCHASED, purchasedUnits({{2, 1}, {2, 4}})}});
    GuiInterface& gui = start();
    const Shown shown = show(gui);
    EXPECT_EQ(counts(shown.window), (std::vector<std::string>{"3", "12"})) << shown.window;
    EXPECT_EQ(shown.caption, "Purchased");
    EXPECT_TRUE(shown.busy);
    EXPECT_EQ(counts(show(gui).window), (std::vector<std::string>{"1", "4"})) << "a type listed twice: two items";
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasedDialogTest, AnEmptyListShowsAFrameAsLargeAsOneItem)
{
    // The first answer has a single item and gives the size to compare with. The two passes of the
    // loop below use up the other answers: no list element, then an empty one.
    serve({{GET_PURCHASED, purchasedUnits({{1, 99}})},
           {GET_PURCHASED, purchasedUnits({}, false)},
           {GET_PURCHASED, purchasedUnits({})}});
    GuiInterface& gui = start();
    const std::string one = frameSize(show(gui).window);
    for (int i = 0; i < 2; ++i) {
        const Shown empty = show(gui);
        EXPECT_TRUE(counts(empty.window).empty());
        EXPECT_EQ(frameSize(empty.window), one) << empty.window;
    }
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasedDialogTest, ARefusalShowsNothing)
{
    // The false makes this answer a refusal. No driver is set up, so show() has to return by
    // itself; a window that opened here would have nobody to press Ok.
    serve({{GET_PURCHASED, documents::response(70, false, "<NationId>1</NationId>")}});
    GuiInterface& gui = start();
    PurchasedDialog dialog(gui);
    dialog.show();
    EXPECT_FALSE(gui.getGameWindow()->isBusy());
    EXPECT_EQ(windowDump(TITLE), "");
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasedDialogTest, AUnitTypeWithoutAPictureShowsNothingAndLeaksNothing)
{
    // Type 12 is the one without a picture. It stands last, after two types that precede it in the
    // list, so the failure comes in the middle of a list and not at its start.
    serve({{GET_PURCHASED, purchasedUnits({{1, 2}, {3, 1}, {12, 1}})}});
    GuiInterface& gui = start();
    PurchasedDialog dialog(gui);
    EXPECT_THROW(dialog.show(), bad_id);
    EXPECT_EQ(windowDump(TITLE), "");
    EXPECT_FALSE(gui.getGameWindow()->isBusy());
    EXPECT_EQ(serverResult(), 0);
}

// The menu item's command shows the same dialog; one that fails shows nothing.
TEST_F(PurchasedDialogTest, TheCommandShowsTheListAndSwallowsAFailure)
{
    serve({{GET_PURCHASED, purchasedUnits({{6, 2}})}, {GET_PURCHASED, purchasedUnits({{12, 1}})}});
    GuiInterface& gui = start();
    std::string shown;
    test::GuiDriver driver(core.process);
    // The steps cover the first command alone. The second one gets the answer with type 12 and has
    // to return without a window and without an exception, since one that left execute() would
    // fail the test.
    driver.step([&] {
        shown = windowDump(TITLE);
        return !shown.empty();
    }, "the window \"Purchased Units\"");
    driver.click(TITLE, "Ok");
    ShowPurchasedCommand().execute(gui);
    EXPECT_EQ(counts(shown), std::vector<std::string>{"2"});
    ShowPurchasedCommand().execute(gui);
    EXPECT_EQ(windowDump(TITLE), "");
    EXPECT_FALSE(gui.getGameWindow()->isBusy());
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PurchasedDialogTest, TheEndOfTheProgramClosesTheWindow)
{
    serve({{GET_PURCHASED, purchasedUnits({{1, 3}})}});
    GuiInterface& gui = start();
    // With false the driver sets the process done instead of pressing Ok. That state outlasts the
    // dialog, as the last check shows.
    EXPECT_EQ(counts(show(gui, false).window), std::vector<std::string>{"3"});
    EXPECT_TRUE(core.process.isDone());
}

} // namespace
