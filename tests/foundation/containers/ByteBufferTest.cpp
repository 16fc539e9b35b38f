/*
 * Pins down how a fixed-size byte buffer moves its two counters, the position and the limit. Puts
 * and gets both work at the position and advance it, and neither may pass the limit. To read back
 * what was put, flip must come first: it turns the position into the limit and starts again at 0.
 * The put overloads differ in what a refusal leaves behind, which the tests below keep apart.
 */
#include "foundation/containers/ByteBuffer.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

void expectCounters(const ByteBuffer& buffer, uint32_t limit, uint32_t position)
{
    EXPECT_EQ(buffer.getLimit(), limit);
    EXPECT_EQ(buffer.getPosition(), position);
}

} // namespace

TEST(ByteBuffer, FullBufferRefusesPutAndGetUnchanged)
{
    ByteBuffer buffer(2);
    buffer.put(uint8_t{1});
    buffer.put(uint8_t{2});
    EXPECT_THROW(buffer.put(uint8_t{3}), buffer_overflow);
    EXPECT_THROW(buffer.put("x", 1), buffer_overflow);
    expectCounters(buffer, 2, 2);
    // get reads at the position, not from the start, so it underflows here although two bytes are
    // stored.
    EXPECT_THROW(buffer.get(), buffer_underflow);
    expectCounters(buffer, 2, 2);
    EXPECT_EQ(buffer.getData()[1], 2);
}

TEST(ByteBuffer, EmptyPutsSucceedEvenAtTheLimit)
{
    ByteBuffer buffer(0);
    buffer.put("", 0);
    buffer.put(std::string());
    buffer.put("");
    expectCounters(buffer, 0, 0);
    // Zero bytes need no room, but a single byte does, whatever its value.
    EXPECT_THROW(buffer.put(uint8_t{0}), buffer_overflow);
    EXPECT_THROW(buffer.get(), buffer_underflow);
}

TEST(ByteBuffer, BlockPutEndingAtTheLimitFitsOneMoreDoesNot)
{
    ByteBuffer buffer(4);
    buffer.put("abc", 3);
    // 3 + 2 passes the limit of 4, so the block is refused whole, although one of its bytes would
    // fit.
    EXPECT_THROW(buffer.put("de", 2), buffer_overflow);
    expectCounters(buffer, 4, 3);
    EXPECT_NE(buffer.getData()[3], 'd') << "nothing of a refused block is copied";
    buffer.put("d", 1);
    expectCounters(buffer, 4, 4);
}

TEST(ByteBuffer, TextLongerThanTheRoomStoresWhatFitsAndKeepsThePosition)
{
    ByteBuffer buffer(4);
    buffer.put(uint8_t{'a'});
    // Three bytes are free after the a, so wxy is copied before the throw, yet the position stays
    // at 1.
    EXPECT_THROW(buffer.put(std::string("wxyz")), buffer_overflow);
    expectCounters(buffer, 4, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.getData()), 4), "awxy");
}

TEST(ByteBuffer, ZeroTerminatedTextKeepsTheBytesBeforeTheLimit)
{
    ByteBuffer buffer(3);
    // Unlike the std::string overload, this one advances the position with each byte it stores, so
    // it ends at 3.
    EXPECT_THROW(buffer.put("wxyz"), buffer_overflow);
    expectCounters(buffer, 3, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.getData()), 3), "wxy");
}

TEST(ByteBuffer, FlipClearAndSetPosition)
{
    ByteBuffer buffer(8);
    buffer.put(std::string("hello"));
    buffer.flip();
    expectCounters(buffer, 5, 0);

    std::ostringstream printed;
    printed << buffer;
    EXPECT_EQ(printed.str(), "hello");

    // A position equal to the limit is still valid; it means nothing is left to read.
    buffer.setPosition(5);
    EXPECT_EQ(buffer.getPosition(), 5u);
    buffer.setPosition(6);
    EXPECT_EQ(buffer.getPosition(), 5u) << "a position past the limit is ignored";

    buffer.clear();
    expectCounters(buffer, 8, 0);
    EXPECT_EQ(buffer.get(), 'h') << "clear keeps the contents";
}

TEST(ByteBuffer, NPutsThenFlipGiveExactlyNGets)
{
    ByteBuffer buffer(16);
    for (uint8_t i = 0; i < 10; ++i)
        buffer.put(i);
    buffer.flip();
    for (uint8_t i = 0; i < 10; ++i)
        EXPECT_EQ(buffer.get(), i);
    // The flip lowered the limit from 16 to 10, so the eleventh get fails although the storage is
    // larger.
    EXPECT_THROW(buffer.get(), buffer_underflow);
}

TEST(ByteBuffer, BuffersNeverShareStorage)
{
    // Made with new so that it can be destroyed while the second buffer is still in use.
    auto* first = new ByteBuffer(4);
    ByteBuffer second(4);
    first->put(std::string("aaaa"));
    second.put(std::string("bbbb"));
    EXPECT_NE(first->getData(), second.getData());
    delete first;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(second.getData()), 4), "bbbb");
}
