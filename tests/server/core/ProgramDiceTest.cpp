#include "server/core/ProgramDice.h"
#include "server/rules/Dice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

std::vector<uint32_t> rolls(Dice& dice)
{
    std::vector<uint32_t> faces(40);
    for (uint32_t& face : faces)
        face = dice.roll();
    return faces;
}

TEST(ProgramDiceTest, ASeedRollsAsTheDiceOfThatSeed)
{
    struct Case {
        const char* text;
        uint32_t seed;
    };
    const Case cases[] = {{"0", 0u}, {"42", 42u}, {"0042", 42u}, {"4294967295", 4294967295u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Dice expected(c.seed);
        const auto dice = programDice(c.text);
        ASSERT_TRUE(dice);
        EXPECT_EQ(rolls(*dice), rolls(expected));
    }
}

TEST(ProgramDiceTest, NoSeedRollsFromEntropy)
{
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(text ? "empty" : "unset");
        const auto dice = programDice(text);
        ASSERT_TRUE(dice);
        const uint32_t face = dice->roll();
        EXPECT_TRUE(face >= 1 && face <= 6);
    }
}

TEST(ProgramDiceTest, AnythingButADecimalThirtyTwoBitNumberIsRefused)
{
    for (const char* text : {"abc", "-1", "+1", "4294967296", "99999999999999999999", " 42", "42 ", "4 2", "0x10", "1.5"}) {
        SCOPED_TRACE(text);
        try {
            programDice(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& refusal) {
            EXPECT_STREQ(refusal.what(), "ZEL_DICE_SEED is not a decimal number from 0 to 4294967295");
        }
    }
}

} // namespace
