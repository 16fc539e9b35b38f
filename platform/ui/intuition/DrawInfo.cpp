#include "DrawInfo.h"

#include "ScreenState.h"

#include "platform/display/BitMap.h"
#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/boopsi/TagItems.h"

#include <array>
#include <new>

namespace ui {

namespace {

constexpr uint16_t DRAW_INFO_VERSION = 3;
constexpr uint16_t PENS_END = 0xFFFF;

// DETAIL to BARTRIM; every later index is pen 0.
constexpr std::array<uint16_t, BARTRIMPEN + 1> LOOK_PENS{0, 1, 1, 2, 1, 3, 1, 0, 2, 1, 2, 1};

// A draw info and the pens it points to, freed together.
struct DrawInfoBlock {
    DrawInfo info;
    std::array<uint16_t, NUMDRIPENS + 1> pens;
};

} // namespace

uint16_t drawInfoPen(int index) noexcept
{
    return index >= 0 && index < static_cast<int>(LOOK_PENS.size()) ? LOOK_PENS[index] : 0;
}

DrawInfo* getScreenDrawInfo(Screen* screen)
{
    if (!detail::enterCall({.name = "getScreenDrawInfo", .canFail = true}))
        return nullptr;
    detail::ScreenState* state = detail::screenState(screen);
    if (!state)
        return nullptr;
    auto* block = new (std::nothrow) DrawInfoBlock{};
    if (!block)
        return nullptr;
    for (int index = 0; index < NUMDRIPENS; ++index)
        block->pens[index] = drawInfoPen(index);
    block->pens[NUMDRIPENS] = PENS_END;
    block->info = {DRAW_INFO_VERSION, NUMDRIPENS, block->pens.data(), state->font,
        static_cast<uint16_t>(state->frame->depth()), screen};
    return &block->info;
}

void freeScreenDrawInfo(Screen*, DrawInfo* drawInfo) noexcept
{
    detail::enterCall({.name = "freeScreenDrawInfo"});
    // The draw info is the first member of its block, which is of standard layout.
    static_assert(std::is_standard_layout_v<DrawInfoBlock>);
    delete reinterpret_cast<DrawInfoBlock*>(drawInfo);
}

uint32_t setGUIAttrs(void*, DrawInfo*, const TagItem* tags)
{
    detail::enterCall({.name = "setGUIAttrs", .tags = tags});
    uint32_t taken = 0;
    const TagItem* cursor = tags;
    while (nextTagItem(&cursor))
        ++taken;
    return taken;
}

} // namespace ui
