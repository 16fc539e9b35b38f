// The national summary as its views fill and update it, and its "Ok".

#include "tests/gui/dialogs/DialogGame.h"

#include "gui/app/NationalSummaryCommand.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t NOTIFY_SUMMARY = 139;
constexpr uint32_t UPDATE_NATION = 140;

const std::string TITLE = "National Summary";
const std::vector<std::string> TECHNOLOGIES = {"Jet Power",           "Rockets",               "Super Submarines",
                                               "Long Range Aircraft", "Industrial Technology", "Heavy Bombers"};

// Treasury comes before income, and as both use the same element only their position tells them
// apart: state(1, 20, 33, {2}) writes nation 1, treasury 20, income 33 and a list holding
// technology 2.
std::string state(uint32_t nation, uint32_t treasury, uint32_t income, const std::vector<uint32_t>& technologies = {})
{
    std::string body = "<NationId>" + std::to_string(nation) + "</NationId><uint32>" + std::to_string(treasury)
        + "</uint32><uint32>" + std::to_string(income) + "</uint32>";
    // Without technologies the list element is left out altogether, not sent empty.
    if (!technologies.empty()) {
        body += "<TechnologyList>";
        for (const uint32_t id : technologies)
            body += "<TechnologyId>" + std::to_string(id) + "</TechnologyId>";
        body += "</TechnologyList>";
    }
    return body;
}

// The standard setup's nations in the turn order, with their treasury and income.
std::string standardSummary()
{
    std::string records;
    // The order of these pairs is the order in which the panels are expected, starting with nation
    // 6. Each amount serves as both treasury and income.
    for (const auto& [nation, money] : std::vector<std::pair<uint32_t, uint32_t>>{{6, 24}, {1, 32}, {4, 30}, {2, 25}, {5, 36}})
        records += "<Summary>" + state(nation, money, money) + "</Summary>";
    return "<SummaryList>" + records + "</SummaryList>";
}

// What one panel shows: its name, income, treasury and the enabled technologies.
struct Panel {
    std::string name;
    std::string income{};
    std::string treasury{};
    std::vector<std::string> enabled{};
    // Counts the technology lines whether enabled or ghosted, so 6 lines with nothing enabled
    // means that all six are there and ghosted.
    size_t lines = 0;
    bool operator==(const Panel&) const = default;
};

// Lets a failed comparison print the panels in readable form.
std::ostream& operator<<(std::ostream& out, const Panel& panel)
{
    out << panel.name << " " << panel.income << "/" << panel.treasury << " " << panel.lines << " lines:";
    for (const auto& line : panel.enabled)
        out << " " << line;
    return out;
}

class NationalSummaryDialogTest : public test::DialogGame {
protected:
    // The panels of the window, left to right, as the dump shows them.
    std::vector<Panel> panels() const
    {
        std::vector<Panel> shown;
        std::istringstream lines(windowDump(TITLE));
        std::string line;
        // The last caption seen, "Income:" or "Treasury:", held until the readonly field that
        // follows it.
        std::string pendingCaption;
        // Takes what lies between the opening quote and the last quote of the line. With the
        // attribute at 10 and the last quote at 23, 23 - 10 - 6 gives the 7 letters of "Rockets".
        const auto text = [](const std::string& line) {
            const auto at = line.find("text=\"");
            return at == std::string::npos ? std::string() : line.substr(at + 6, line.rfind('"') - at - 6);
        };
        while (std::getline(lines, line)) {
            const std::string shownText = text(line);
            // A label is either one of the two captions or a nation's name, and a name begins a
            // new panel that takes the fields after it.
            if (line.find("label.image") != std::string::npos) {
                if (shownText == "Income:" || shownText == "Treasury:")
                    pendingCaption = shownText;
                else
                    shown.push_back({shownText});
            } else if (!shown.empty() && line.find("readonly") != std::string::npos) {
                if (pendingCaption == "Income:")
                    shown.back().income = shownText;
                else if (pendingCaption == "Treasury:")
                    shown.back().treasury = shownText;
                else {
                    // A readonly field without a caption before it is a technology line, enabled
                    // unless the dump marks it disabled.
                    ++shown.back().lines;
                    if (line.find("disabled") == std::string::npos)
                        shown.back().enabled.push_back(shownText);
                }
                // A caption serves one field only. Left set, it would make the technology lines
                // overwrite the treasury.
                pendingCaption.clear();
            }
        }
        return shown;
    }
    void openSummary()
    {
        send(NOTIFY_SUMMARY, standardSummary());
        refresh();
    }
};

TEST_F(NationalSummaryDialogTest, ThePanelsStandInTheViewsOrderWithEveryTechnologyGhosted)
{
    start();
    send(NOTIFY_SUMMARY, standardSummary());
    // The summary alone opens no window, the refresh after it does.
    EXPECT_EQ(windowDump(TITLE), "");
    refresh();
    EXPECT_EQ(panels(), (std::vector<Panel>{{"U.S.S.R.", "24", "24", {}, 6},
                                            {"Germany", "32", "32", {}, 6},
                                            {"U.K.", "30", "30", {}, 6},
                                            {"Japan", "25", "25", {}, 6},
                                            {"U.S.A.", "36", "36", {}, 6}}))
        << windowDump(TITLE);
}

TEST_F(NationalSummaryDialogTest, AnUpdateChangesOnlyThePanelOfItsNation)
{
    start();
    openSummary();
    // The rows build on each other. An update adds technologies and takes none away: the third row
    // names only 7, which has no line here, yet both earlier ones stay enabled while the treasury
    // falls to 18. The last row is for nation 3, which has no panel, and changes nothing.
    const struct {
        std::string body;
        Panel germany;
    } rows[] = {
        {state(1, 20, 33, {2}), {"Germany", "33", "20", {"Rockets"}, 6}},
        {state(1, 20, 33, {2, 6}), {"Germany", "33", "20", {"Rockets", "Heavy Bombers"}, 6}},
        {state(1, 18, 33, {7}), {"Germany", "33", "18", {"Rockets", "Heavy Bombers"}, 6}},
        {state(3, 1, 1, {1}), {"Germany", "33", "18", {"Rockets", "Heavy Bombers"}, 6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        send(UPDATE_NATION, row.body);
        refresh();
        const auto shown = panels();
        ASSERT_EQ(shown.size(), 5u);
        EXPECT_EQ(shown[1], row.germany);
        for (size_t other : {0u, 2u, 3u, 4u})
            EXPECT_TRUE(shown[other].enabled.empty()) << shown[other];
        EXPECT_EQ(shown[0].treasury, "24");
    }
}

TEST_F(NationalSummaryDialogTest, AskingAgainWhileItIsUpChangesNothingAndOkEndsIt)
{
    start();
    openSummary();
    // Had this summary of one nation been taken, a single panel would be left instead of five.
    send(NOTIFY_SUMMARY, "<SummaryList><Summary>" + state(1, 5, 5) + "</Summary></SummaryList>");
    refresh();
    EXPECT_EQ(panels().size(), 5u);
    ASSERT_TRUE(click(TITLE, "Ok"));
    EXPECT_EQ(windowDump(TITLE), "");
    // an update without a dialog changes nothing; a new summary makes a new window
    send(UPDATE_NATION, state(1, 20, 33, {2}));
    send(NOTIFY_SUMMARY, "<SummaryList><Summary>" + state(1, 5, 6) + "</Summary></SummaryList>");
    refresh();
    // Unequal amounts show that income and treasury are not swapped, and the empty list that the
    // update sent without a dialog left nothing behind.
    EXPECT_EQ(panels(), (std::vector<Panel>{{"Germany", "6", "5", {}, 6}}));
}

// The Window menu's item: the server answers with the summary and a refresh, or refuses before
// the game has started.
TEST_F(NationalSummaryDialogTest, TheCommandAsksTheServerWhichSendsTheSummary)
{
    // Two exchanges are scripted: the first request is accepted and followed by the two views, the
    // second is refused.
    serve({{test::request(6), test::accepted(6),
            {documents::view(NOTIFY_SUMMARY, standardSummary()), documents::view(documents::REFRESH)}},
           {test::request(6), documents::response(6, false)}});
    GuiInterface& gui = start();
    NationalSummaryCommand().execute(gui);
    // The views come from the server, so the panels are waited for, not expected as soon as the
    // command returns.
    EXPECT_TRUE(settleUntil([&] { return panels().size() == 5; })) << dump();
    ASSERT_TRUE(click(TITLE, "Ok"));
    NationalSummaryCommand().execute(gui);
    settle();
    EXPECT_EQ(windowDump(TITLE), "") << "refused: nothing shows";
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(NationalSummaryDialogTest, Golden)
{
    start();
    send(NOTIFY_SUMMARY, standardSummary());
    // Here the update arrives between the summary and its first refresh, not with the window
    // already up.
    send(UPDATE_NATION, state(1, 20, 33, {2, 6}));
    refresh();
    test::expectMatchesGolden(*capture(), "summary");
}

} // namespace
