// The research window as the views of a research phase drive it, the requests of its number and
// its button, and the discovery that ends the phase.

#include "tests/gui/dialogs/DialogGame.h"

#include "gui/toolkit/ReActionNumber.h"
#include "gui/app/EndActionCommand.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The numbers of the views that open the phase, bring a new number with its cost, and end the
// phase; the last one may also carry the technologies that were discovered.
constexpr uint32_t START_RESEARCH = 136;
constexpr uint32_t UPDATE_RESEARCH = 137;
constexpr uint32_t STOP_RESEARCH = 138;

const std::string TITLE = "R&D";

// An empty vector still gives an empty TechnologyList element. Leaving the element out is a
// different document, and the tests try both.
std::string technologies(const std::vector<uint32_t>& ids)
{
    std::string list = "<TechnologyList>";
    for (const uint32_t id : ids)
        list += "<TechnologyId>" + std::to_string(id) + "</TechnologyId>";
    return list + "</TechnologyList>";
}

// The second number is the highest number of attempts that can be entered, not the one shown at
// the start. The tests choose it to fit a cost of 5 an attempt: a treasury of 24 allows 4, 120
// allows 24 and 4 allows none.
std::string startBody(uint32_t treasury, uint32_t attempts, const std::string& list = "")
{
    return "<uint32>" + std::to_string(treasury) + "</uint32><uint32>" + std::to_string(attempts) + "</uint32>" + list;
}

std::string updateBody(uint32_t attempts, uint32_t cost)
{
    return "<uint32>" + std::to_string(attempts) + "</uint32><uint32>" + std::to_string(cost) + "</uint32>";
}

// The request carries the whole number of attempts and not the difference from the last one: going
// from 3 to 2 sends 2.
std::string investment(uint32_t attempts)
{
    return test::request(68, "<uint32>" + std::to_string(attempts) + "</uint32>");
}

class ResearchDialogTest : public test::DialogGame {
protected:
    void startPhase(uint32_t treasury = 24, uint32_t attempts = 4, const std::string& list = "")
    {
        send(START_RESEARCH, startBody(treasury, attempts, list));
        refresh();
    }
    // The text of the read-only value beside the caption.
    std::string value(const std::string& caption) const
    {
        // Finds the caption and then the first read-only text after it, which is its value as the
        // dump lists a caption before its value. The 15 skips the characters of readonly text="
        // and the value runs to the next quote. A window that is closed or lacks the caption gives
        // "(none)".
        const std::string shown = windowDump(TITLE);
        const auto at = shown.find("text=\"" + caption + "\"");
        if (at == std::string::npos)
            return "(none)";
        const auto line = shown.find("readonly text=\"", at);
        const auto from = line + 15;
        return shown.substr(from, shown.find('"', from) - from);
    }
    // The layouts from the root's first child to the treasury's own.
    int layoutsBeforeTheTreasury() const
    {
        // Starts one character after the root, so the root is not counted. The result is 1 when
        // only the treasury's own layout comes before its caption and 2 when the group of
        // technologies stands ahead of it. The loop also ends when no layout is left, since npos
        // is not below any position.
        const std::string shown = windowDump(TITLE);
        const auto root = shown.find("layout.gadget");
        const auto treasury = shown.find("Treasury:");
        int layouts = 0;
        for (auto at = shown.find("layout.gadget", root + 1); at < treasury; at = shown.find("layout.gadget", at + 1))
            ++layouts;
        return layouts;
    }
    // The box of the caption's label, or of the read-only value beside it, in the window.
    test::DumpBox box(const std::string& caption, bool value) const
    {
        // With value set, the inner loop reads on in the same stream, so it finds the first
        // read-only line after the caption. A caption that is not there gives a default box.
        std::istringstream lines(windowDump(TITLE));
        for (std::string line; std::getline(lines, line);) {
            if (line.find("text=\"" + caption + "\"") == std::string::npos)
                continue;
            if (!value) {
                test::DumpBox label;
                // The 11 is the length of "label.image"; the place and the size follow it in the
                // line, in the form left,top widthxheight.
                std::sscanf(line.c_str() + line.find("label.image") + 11, " %d,%d %dx%d", &label.left, &label.top,
                            &label.width, &label.height);
                return label;
            }
            while (std::getline(lines, line))
                if (line.find(" readonly ") != std::string::npos)
                    return test::boxOfLine(line).value_or(test::DumpBox());
        }
        return {};
    }
    // The texts of the window's captions, top to bottom.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> texts;
        std::istringstream lines(windowDump(TITLE));
        for (std::string line; std::getline(lines, line);)
            if (line.find(" label.image ") != std::string::npos) {
                // The 6 skips the characters of text=" so that the caption begins after the quote.
                const auto from = line.find("text=\"") + 6;
                texts.push_back(line.substr(from, line.find('"', from) - from));
            }
        return texts;
    }
    // Reads the number from the gadget itself and not from the dump. It needs a running phase,
    // because the locked pointer is used unchecked.
    int attempts() { return parts->research.lock()->getAttemptsNumber()->getNumber(); }
    void enter(const std::string& number) { enterNumber(TITLE, number); }
};

TEST_F(ResearchDialogTest, TheStartShowsTheTreasuryAndNoCostOnTheRefresh)
{
    // Nothing is scripted: filling in the first values must not be taken for an entry by the
    // player and send an investment.
    serve({});
    start();
    send(START_RESEARCH, startBody(24, 4));
    EXPECT_EQ(windowDump(TITLE), "");
    refresh();
    const std::string shown = windowDump(TITLE);
    ASSERT_NE(shown, "") << dump();
    EXPECT_EQ(layoutsBeforeTheTreasury(), 1) << "no group of technologies";
    EXPECT_EQ(captions(), (std::vector<std::string>{"Treasury:", "Investment Cost:", "Research Attempts:"}));
    EXPECT_EQ(value("Treasury:"), "24");
    EXPECT_EQ(value("Investment Cost:"), "0");
    EXPECT_EQ(attempts(), 0);
    EXPECT_NE(shown.find("End Action"), std::string::npos);
    // a second start changes nothing
    send(START_RESEARCH, startBody(40, 8));
    EXPECT_EQ(value("Treasury:"), "24");
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ResearchDialogTest, TheTechnologiesTheNationHasAreListed)
{
    start();
    // The names have to appear in the order of the ids in the view, 1 before 5.
    startPhase(24, 4, technologies({1, 5}));
    const std::string shown = windowDump(TITLE);
    EXPECT_EQ(layoutsBeforeTheTreasury(), 2) << "the group of technologies first";
    const auto jet = shown.find("Jet Power");
    EXPECT_LT(jet, shown.find("Industrial Technology"));
    EXPECT_LT(jet, shown.find("Treasury:"));
}

TEST_F(ResearchDialogTest, EachChangeSendsTheWholeNumberAndTheUpdateShowsTheCost)
{
    // Each acceptance comes with an update that holds the same number and its cost, 3 * 5 = 15 and
    // 2 * 5 = 10. The numbers go up and down twice, so a change back to an earlier value must be
    // sent as well.
    serve({{investment(3), test::accepted(69), {documents::view(UPDATE_RESEARCH, updateBody(3, 15))}},
           {investment(2), test::accepted(69), {documents::view(UPDATE_RESEARCH, updateBody(2, 10))}},
           {investment(3), test::accepted(69), {documents::view(UPDATE_RESEARCH, updateBody(3, 15))}},
           {investment(2), test::accepted(69), {documents::view(UPDATE_RESEARCH, updateBody(2, 10))}}});
    start();
    startPhase();
    enter("3");
    refresh();
    EXPECT_TRUE(settleUntil([&] { return value("Investment Cost:") == "15"; }));
    EXPECT_EQ(value("Treasury:"), "24") << "the money goes only at the end of the phase";
    enter("2");
    refresh();
    EXPECT_TRUE(settleUntil([&] { return value("Investment Cost:") == "10"; }));
    enter("3");
    // Waits for the number alone, without a refresh, and then enters the next one, so two changes
    // follow each other before the cost is looked at again.
    EXPECT_TRUE(settleUntil([&] { return attempts() == 3; }));
    enter("2");
    refresh();
    EXPECT_EQ(value("Investment Cost:"), "10");
    EXPECT_EQ(attempts(), 2);
    // an update from the server sends nothing
    send(UPDATE_RESEARCH, updateBody(1, 5));
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(serverResult(), 0);
}

// The cost never exceeds the treasury: three digits of it stand clear of their caption.
TEST_F(ResearchDialogTest, AThreeDigitCostStandsBesideItsCaption)
{
    serve({{investment(23), test::accepted(69), {documents::view(UPDATE_RESEARCH, updateBody(23, 115))}}});
    start();
    // At 5 an attempt 24 attempts would use up the 120; the 23 entered below cost 115, which has
    // three digits and stays within the limit.
    startPhase(120, 24);
    enter("23");
    refresh();
    ASSERT_TRUE(settleUntil([&] { return value("Investment Cost:") == "115"; }));
    // Both boxes come from the same window after the cost has arrived, so the value can be
    // compared with the right edge of its caption, left plus width.
    const test::DumpBox caption = box("Investment Cost:", false), cost = box("Investment Cost:", true);
    EXPECT_GT(caption.width, 0);
    EXPECT_GE(cost.left, caption.left + caption.width);
    EXPECT_GE(cost.width, box("Treasury:", true).width) << "as wide as the treasury's three digits";
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ResearchDialogTest, TheNumberKeepsWithinTheLimitAndARefusalKeepsTheCost)
{
    // The second exchange is a refusal and brings no update, so the cost of the accepted 2
    // attempts has to stay at 10 although the number shows 4.
    serve({{investment(2), test::accepted(69), {documents::view(UPDATE_RESEARCH, updateBody(2, 10))}},
           {investment(4), documents::response(69, false)}});
    start();
    startPhase();
    enter("2");
    refresh();
    EXPECT_TRUE(settleUntil([&] { return value("Investment Cost:") == "10"; }));
    // The limit of the phase is 4, so the 9 is cut to 4 before it is sent; the script expects
    // investment(4).
    enter("9");
    EXPECT_EQ(attempts(), 4) << "typing 9 commits the limit";
    refresh();
    EXPECT_EQ(value("Investment Cost:"), "10");
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ResearchDialogTest, ATreasuryBelowOneAttemptKeepsTheNumberAtZero)
{
    // The limit is 0, so the 3 is cut back to 0. The entry is still sent, once, with the number it
    // was cut to.
    serve({{investment(0), test::accepted(69)}});
    start();
    startPhase(4, 0);
    enter("3");
    EXPECT_EQ(attempts(), 0);
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ResearchDialogTest, EndActionSendsOnlyWhileTheFlagIsSet)
{
    // Only one of the two presses may reach the server, the one after the flag is set again.
    serve({{test::request(22), test::accepted(22)}});
    GuiInterface& gui = start();
    startPhase();
    gui.setEndActionEnabled(false);
    ASSERT_TRUE(click(TITLE, "End Action"));
    gui.setEndActionEnabled(true);
    ASSERT_TRUE(click(TITLE, "End Action"));
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ResearchDialogTest, AStopWithoutTechnologiesClosesTheWindowAndShowsNothing)
{
    start();
    // The stop is tried without a list and with an empty one. Each pass starts a phase of its own,
    // so the second also shows that a new dialog can open after the first was freed.
    for (const std::string& list : {std::string(), technologies({})}) {
        SCOPED_TRACE(list);
        startPhase();
        send(STOP_RESEARCH, "<NationId>1</NationId>" + list);
        EXPECT_EQ(windowDump(TITLE), "");
        EXPECT_TRUE(parts->research.expired());
        EXPECT_EQ(parts->discoveries, 0);
    }
    // without a held dialog: nothing, also with technologies; and no update either
    send(UPDATE_RESEARCH, updateBody(1, 5));
    send(STOP_RESEARCH, "<NationId>1</NationId>" + technologies({4}));
    EXPECT_EQ(parts->discoveries, 0);
}

TEST_F(ResearchDialogTest, Golden)
{
    start();
    startPhase(24, 4, technologies({1, 5}));
    test::expectMatchesGolden(*capture(), "research");
}

// The discovery: modal, shown from the stop's handler, while End Action sends nothing.
class DiscoveryDialogTest : public ResearchDialogTest {};

TEST_F(DiscoveryDialogTest, TheBreakthroughNamesTheNationAndItsTechnologies)
{
    // A single exchange for two End Action commands: the one given while the discovery is open
    // must send nothing, the one after it is answered.
    serve({{test::request(22), test::accepted(22)}});
    GuiInterface& gui = start();
    startPhase();
    // The steps are queued before the stop is sent, because the discovery is shown from the stop's
    // handler and send() does not return until the window has been closed with Ok.
    test::GuiDriver driver(core.process);
    std::string shown;
    driver.step([&] {
        shown = windowDump("Breakthrough!");
        return !shown.empty();
    }, "the window \"Breakthrough!\"");
    driver.during([&] {
        EXPECT_EQ(windowDump(TITLE), "") << "the research window is closed first";
        EndActionCommand().execute(gui);
        parts->capturedDiscovery = capture();
    });
    driver.click("Breakthrough!", "Ok");
    // The ids 4 and 1 are deliberately not in rising order: the window has to list them as the
    // view does, Long Range Aircraft before Jet Power.
    send(STOP_RESEARCH, "<NationId>1</NationId>" + technologies({4, 1}));
    // No step may be left over; one that was would mean the window did not go through all of its
    // stages.
    EXPECT_FALSE(driver.stepsLeft());
    const auto heading = shown.find("Germany has developed:");
    ASSERT_NE(heading, std::string::npos) << shown;
    const auto range = shown.find("Long Range Aircraft");
    EXPECT_LT(heading, range);
    EXPECT_LT(range, shown.find("Jet Power"));
    EXPECT_NE(shown.find("\"Ok\""), std::string::npos);
    EXPECT_EQ(windowDump("Breakthrough!"), "");
    EndActionCommand().execute(gui);
    EXPECT_EQ(serverResult(), 0) << "one End Action, after the window";
}

TEST_F(DiscoveryDialogTest, AnUnknownTechnologyIsShownAsTheEmptyText)
{
    start();
    startPhase();
    test::GuiDriver driver(core.process);
    std::string shown;
    driver.step([&] {
        shown = windowDump("Breakthrough!");
        return !shown.empty();
    }, "the window \"Breakthrough!\"");
    driver.click("Breakthrough!", "Ok");
    // The id 9 has no name. The window still opens and names the nation, and the dump shows *NULL*
    // where the technology's text would be.
    send(STOP_RESEARCH, "<NationId>2</NationId>" + technologies({9}));
    EXPECT_NE(shown.find("Japan has developed:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("*NULL*"), std::string::npos) << shown;
}

TEST_F(DiscoveryDialogTest, Golden)
{
    start();
    startPhase();
    test::GuiDriver driver(core.process);
    std::unique_ptr<display::BitMap> picture;
    driver.step([&] { return !windowDump("Breakthrough!").empty(); }, "the window \"Breakthrough!\"");
    // The picture has to be taken while the window is open, since it is gone when send() returns.
    // It is compared only afterwards, and the ASSERT_TRUE keeps a step that did not run from
    // dereferencing null.
    driver.during([&] { picture = capture(); });
    driver.click("Breakthrough!", "Ok");
    send(STOP_RESEARCH, "<NationId>1</NationId>" + technologies({4, 1}));
    ASSERT_TRUE(picture);
    test::expectMatchesGolden(*picture, "discovery");
}

} // namespace
