/*
 * Checks the word layout that ColorTable builds for loading colours into a screen's pens: a header
 * word, three words per colour and a closing zero. One test compares the words themselves, another
 * hands them to a ColorMap and looks at the resulting pens. Pointer colours are kept apart and are
 * reached by number.
 */
#include "gui/toolkit/ColorTable.h"

#include "platform/display/ColorMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

std::vector<uint32_t> wordsOf(const ColorTable& table)
{
    return {table.getTable(), table.getTable() + table.getSize()};
}

} // namespace

TEST(ColorTableTest, ANewTableHoldsNoColoursFromPenZero)
{
    ColorTable table;
    // Even an empty table has two words, a header with count 0 and the terminator, so it can be
    // handed to a load as it is.
    EXPECT_EQ(wordsOf(table), (std::vector<uint32_t>{0, 0}));
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(table.getPointerColor(number), ColorTable::Rgb{}) << number;
}

TEST(ColorTableTest, ThreeColoursMakeElevenWordsBehindTheirCount)
{
    ColorTable table;
    table.add({0x88888888, 0x88888888, 0x88888888});
    table.add({0, 0, 0});
    table.add({0xFFFFFFFF, 0x11111111, 0x22222222});
    // The header has the count 3 in its upper 16 bits and the first pen, 0, in the lower. With 3 *
    // 3 gun words and the terminator that makes 1 + 9 + 1 = 11.
    EXPECT_EQ(wordsOf(table), (std::vector<uint32_t>{
                                  0x00030000,
                                  0x88888888, 0x88888888, 0x88888888,
                                  0, 0, 0,
                                  0xFFFFFFFF, 0x11111111, 0x22222222,
                                  0,
                              }));
}

TEST(ColorTableTest, TheTableLoadsTheColoursIntoAScreensPens)
{
    ColorTable table;
    table.add({0x88888888, 0x88888888, 0x88888888});
    table.add({0x66666666, 0x88888888, 0xFFFFFFFF});
    display::ColorMap map;
    // Pen 2 is the first one past the two loaded colours, so a load that ran on would overwrite
    // it.
    map.setRGB32(2, 0x12121212, 0x34343434, 0x56565656);
    map.loadRGB32(table.getTable());
    EXPECT_EQ(map.argb(0), 0xFF888888u);
    EXPECT_EQ(map.argb(1), 0xFF6688FFu);
    EXPECT_EQ(map.argb(2), 0xFF123456u) << "the terminator ends the load";
}

TEST(ColorTableTest, PointerColoursAreReadBackByTheirNumber)
{
    ColorTable table;
    table.setPointerColors({0, 0, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFFFFFF, 0, 0});
    EXPECT_EQ(table.getPointerColor(1), (ColorTable::Rgb{0, 0, 0}));
    EXPECT_EQ(table.getPointerColor(2), (ColorTable::Rgb{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(table.getPointerColor(3), (ColorTable::Rgb{0xFFFFFFFF, 0, 0}));
    // Numbers run from 1 to 3, and the neighbours on both sides throw.
    EXPECT_THROW(table.getPointerColor(0), std::out_of_range);
    EXPECT_THROW(table.getPointerColor(4), std::out_of_range);
    EXPECT_EQ(table.getSize(), 2u) << "pointer colours are not in the table";
}
