/*
 * Checks how 32-bit generator outputs become die faces: the top ten bits modulo 6, plus 1. The
 * mapping is tested directly on known outputs, and then rolls are tested with a Dice built from a
 * supplied generator, from a fixed seed and from no argument. Nearly all the expected faces rest
 * on that one mapping, so changing it breaks more than the first test.
 */
#include "server/rules/Dice.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Known generator outputs and the face each must show.
TEST(DiceTest, FaceOfGeneratorOutput)
{
    struct Case {
        const char* what;
        uint32_t output;
        uint32_t face;
    };
    const Case cases[] = {
        {"zero", 0u, 1},
        {"highest output below the first step", 0x003FFFFFu, 1},
        {"first step of 2^22", 0x00400000u, 2},
        {"top bits 5", 5u << 22, 6},
        {"top bits 6 wrap to the first face", 6u << 22, 1},
        {"low bits never count", (3u << 22) | 0x003FFFFFu, 4},
        {"top bits 1021 (1021 mod 6 = 1)", 1021u << 22, 2},
        {"top bits 1023 (1023 mod 6 = 3)", 0xFFFFFFFFu, 4},
        {"top bits 1020 (1020 mod 6 = 0)", 1020u << 22, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Dice::face(c.output), c.face);
    }
}

TEST(DiceTest, RollsTheScriptedOutputsInOrder)
{
    std::vector<uint32_t> outputs = {0u, 5u << 22, 0xFFFFFFFFu, 2u << 22};
    size_t next = 0;
    // The lambda holds outputs and next by reference, so next counts the generator calls. at()
    // throws if a fifth output is asked for, and the last check shows that four rolls took exactly
    // four.
    Dice dice([&] { return outputs.at(next++); });

    EXPECT_EQ(dice.roll(), 1u);
    EXPECT_EQ(dice.roll(), 6u);
    EXPECT_EQ(dice.roll(), 4u);
    EXPECT_EQ(dice.roll(), 3u);
    EXPECT_EQ(next, outputs.size());
}

// The standard MT19937 with its default seed 5489 starts 3499211612, 581869302, 3890346734,
// 3586334585, 545404204; its 10000th output is 4123659995.
TEST(DiceTest, SeededDiceFollowTheStandardGenerator)
{
    Dice dice(5489u);
    const uint32_t firstFaces[] = {
        Dice::face(3499211612u), Dice::face(581869302u), Dice::face(3890346734u),
        Dice::face(3586334585u), Dice::face(545404204u)};
    // Literal faces keep this from resting on Dice::face alone: 3499211612 >> 22 is 834, and 834
    // mod 6 = 0 gives face 1.
    EXPECT_EQ(firstFaces[0], 1u);
    EXPECT_EQ(firstFaces[4], 5u);
    for (uint32_t face : firstFaces)
        EXPECT_EQ(dice.roll(), face);

    // Five rolls are done and this loop makes 9994 more, so the roll after it is the 10000th.
    for (int i = 6; i < 10000; ++i)
        dice.roll();
    EXPECT_EQ(dice.roll(), Dice::face(4123659995u));
}

TEST(DiceTest, EntropySeededDiceShowEveryFaceAndNoOther)
{
    Dice dice;
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 6000; ++i) {
        uint32_t face = dice.roll();
        // ASSERT leaves the test at once, so a face above 6 never indexes past the seven slots.
        ASSERT_GE(face, 1u);
        ASSERT_LE(face, 6u);
        ++seen[face];
    }
    for (uint32_t face = 1; face <= 6; ++face)
        EXPECT_GT(seen[face], 0) << "face " << face;
}

// Over all 1024 values of the top ten bits, faces 1 to 4 come up 171 times and 5 and 6 170 times.
TEST(DiceTest, FacesOverAllTopBitValues)
{
    std::vector<int> count(7, 0);
    for (uint32_t top = 0; top < 1024; ++top)
        ++count[Dice::face(top << 22)];
    EXPECT_EQ(count, (std::vector<int>{0, 171, 171, 171, 171, 170, 170}));
}

} // namespace
