#include "gui/dialogs/NationDialog.h"

#include "foundation/ids/NationId.h"
#include "tests/gui/dialogs/DialogCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint32_t> values(const std::vector<NationId>& nations)
{
    std::vector<uint32_t> numbers;
    for (const NationId& nation : nations)
        numbers.push_back(nation.value());
    return numbers;
}

class NationDialogTest : public test::DialogCore {
protected:
    NationDialogTest() { start(); }
};

TEST_F(NationDialogTest, TheHostIsOfferedBothTeamsAndAJoiningClientOneOfThem)
{
    struct Case {
        int32_t mode;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, {"Choose your nations", "Axis", "Allies", "Both"}},
        {2, {"Choose your nations", "Axis", "Allies"}},
    };
    for (const Case& c : cases) {
        NationDialog dialog(*core.gui, c.mode);
        std::vector<std::string> texts;
        driver.waitFor("window \"Choose Nations\"");
        driver.during([&] { texts = textsOf("Choose Nations"); });
        driver.click("Choose Nations", "Axis");
        EXPECT_EQ(dialog.run(), NationDialog::AXIS);
        EXPECT_EQ(texts, c.texts) << c.mode;
    }
}

TEST_F(NationDialogTest, EachButtonGivesItsTeamsNationsInTheirOrder)
{
    struct Case {
        const char* button;
        int32_t choice;
        std::vector<uint32_t> nations;
    };
    const Case cases[] = {
        {"Axis", 1, {1, 2}},
        {"Allies", 2, {4, 5, 6}},
        {"Both", 3, {1, 2, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        NationDialog dialog(*core.gui, NationDialog::WITH_BOTH);
        driver.click("Choose Nations", c.button);
        const int32_t choice = dialog.run();
        EXPECT_EQ(choice, c.choice) << c.button;
        EXPECT_EQ(values(NationDialog::nationsOf(choice)), c.nations) << c.button;
        EXPECT_FALSE(dialog.isOpen());
    }
    EXPECT_TRUE(NationDialog::nationsOf(7).empty());
}

// Last: the process stays done for the rest of the test.
TEST_F(NationDialogTest, AProgramEndingMeanwhileChoosesNobody)
{
    NationDialog dialog(*core.gui, NationDialog::WITH_BOTH);
    driver.waitFor("window \"Choose Nations\"");
    driver.during([&] { core.process.setDone(); });
    const int32_t choice = dialog.run();
    EXPECT_EQ(choice, NationDialog::NO_CHOICE);
    EXPECT_TRUE(NationDialog::nationsOf(choice).empty());
    EXPECT_FALSE(dialog.isOpen());
}

} // namespace
