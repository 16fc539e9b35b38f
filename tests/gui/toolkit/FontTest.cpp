/*
 * Opens fonts by name and size and checks what a Font keeps of the request, how a refusal is
 * reported, and that two openings of one face are independent.
 */
#include "gui/toolkit/Font.h"

#include "gui/toolkit/font_not_found.h"
#include "platform/display/TextFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* SANS = "DejaVu Sans.font";

TEST(Font, OpensTheFaceAtTheSizeAndKeepsItsAttributes)
{
    const Font font(SANS, 13);
    ASSERT_NE(font.getTextFont(), nullptr);
    EXPECT_EQ(font.getTextFont()->ySize(), 13);
    const display::TextAttr& attr = font.getTextAttr();
    EXPECT_EQ(attr.ta_Name, SANS); // the caller's pointer, not a copy
    EXPECT_EQ(attr.ta_YSize, 13);
    EXPECT_EQ(attr.ta_Style, display::FS_NORMAL);
    EXPECT_EQ(attr.ta_Flags, display::FPF_DESIGNED);
}

TEST(Font, UnknownOrUnsizedFontThrowsWithTheNameItWasAskedFor)
{
    struct Case {
        const char* name;
        uint16_t size;
    };
    // The names are string constants, so they are still valid when the exception is examined after
    // the constructor failed.
    static const char missing[] = "Topaz.font";
    // The middle case names a face that does open at other sizes, so size 0 alone is the reason
    // there.
    for (const Case& c : {Case{missing, 8}, Case{SANS, 0}, Case{"DejaVu Sans Wide.font", 9}}) {
        SCOPED_TRACE(c.name);
        try {
            const Font font(c.name, c.size);
            ADD_FAILURE() << "opened";
        } catch (const font_not_found& e) {
            EXPECT_EQ(e.getName(), c.name);
        }
    }
}

TEST(Font, ClosingOneOpeningLeavesAnotherOfTheSameFaceUsable)
{
    auto first = std::make_unique<Font>(SANS, 11);
    const Font second(SANS, 11);
    // Closes the first opening while the second is in use; measuring text afterwards shows the
    // shared face is still open.
    first.reset();
    EXPECT_GT(second.getTextFont()->textLength("Zel", 3), 0);
}

} // namespace
