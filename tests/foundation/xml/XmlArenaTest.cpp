#include "foundation/xml/XmlArena.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A large document's block must outlast the small trees parsed between two large ones: a fresh
// block costs a page fault for each page the next large tree touches.
TEST(XmlArenaTest, ALargeBlockStaysKeptWhileSmallTreesComeAndGo)
{
    constexpr size_t LARGE = 4u << 20;
    void* first = nullptr;
    {
        XmlArena large(LARGE);
        first = large.allocate(1, 1);
    }
    {
        std::vector<std::unique_ptr<XmlArena>> small;
        for (int i = 0; i < 8; ++i) {
            small.push_back(std::make_unique<XmlArena>(256));
            static_cast<void>(small.back()->allocate(1, 1));
        }
        // The first small tree may have taken the large block: it goes last.
        while (!small.empty())
            small.pop_back();
    }
    XmlArena again(LARGE);
    EXPECT_EQ(again.allocate(1, 1), first);
}
