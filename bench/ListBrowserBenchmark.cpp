// The chat list's work: lines added one at a time to a list browser that keeps the last 100, each
// by the calls the tool bar makes (the oldest removed, the new one added after the tail and
// scrolled into view), with word wrapping at the column's width. Once as the list alone, once
// drawn after every line as in an open window. The count of lines is the argument: the time
// should grow with it in proportion.

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextAttr.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/ListBrowserGadget.h"
#include "platform/ui/testing/Headless.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const display::TextAttr CHAT_FONT{"DejaVu Sans.font", 12, display::FS_NORMAL, display::FPF_DESIGNED};
const ui::ColumnInfo ONE_COLUMN[] = {{100, "", 0}, {-1, nullptr, 0}};
constexpr uint32_t LIMIT = 100;

uintptr_t value(const void* address)
{
    return reinterpret_cast<uintptr_t>(address);
}

struct Chat {
    Chat()
    {
        const TagItem tags[] = {{ui::GA_ReadOnly, 1}, {ui::GA_TextAttr, value(&CHAT_FONT)},
                                {ui::LISTBROWSER_ColumnInfo, value(ONE_COLUMN)}, {ui::LISTBROWSER_Labels, value(&lines)},
                                {ui::LISTBROWSER_WrapText, 1}, {ui::LISTBROWSER_MinVisible, 10}, {TAG_DONE, 0}};
        browser = ui::newObject(nullptr, ui::LISTBROWSER_CLASS_NAME, tags);
        // The tool bar's column: 130 pixels wide, ten rows high.
        const TagItem box[] = {{ui::GA_Left, 0}, {ui::GA_Top, 0}, {ui::GA_Width, 130}, {ui::GA_Height, 128}, {TAG_DONE, 0}};
        ui::setAttrs(browser, box);
        colors.loadRGB32(ui::testing::GAME_PALETTE);
        bitMap->setColorMap(&colors);
        rastPort.bitMap = bitMap.get();
        for (uint32_t n = 0; n < LIMIT; ++n)
            add("U.K.> an earlier line of the chat", false);
    }

    ~Chat()
    {
        const TagItem detach[] = {{ui::LISTBROWSER_Labels, 0}, {TAG_DONE, 0}};
        ui::setAttrs(browser, detach);
        ui::disposeObject(browser);
        ui::freeListBrowserList(&lines);
    }

    void add(const std::string& text, bool draw)
    {
        if (count >= LIMIT) {
            ui::lbRemNode remove{{ui::LBM_REMNODE}, nullptr, ui::getHead(&lines)};
            if (ui::doMethod(browser, &remove))
                --count;
        }
        const TagItem attributes[] = {{ui::LBNA_Column, 1}, {ui::LBNCA_CopyText, 1}, {ui::LBNCA_Text, value(text.c_str())},
                                      {ui::LBNCA_WordWrap, 1}, {TAG_DONE, 0}};
        ui::lbAddNode add{{ui::LBM_ADDNODE}, nullptr, ui::getTail(&lines), attributes};
        if (!ui::doMethod(browser, &add))
            return;
        ++count;
        const TagItem visible[] = {{ui::LISTBROWSER_MakeVisible, count}, {TAG_DONE, 0}};
        ui::setAttrs(browser, visible);
        if (draw) {
            ui::gpRender render{{ui::GM_RENDER}, nullptr, &rastPort, ui::GREDRAW_REDRAW};
            ui::doMethod(browser, &render);
        }
    }

    ui::List lines;
    ui::Object* browser = nullptr;
    uint32_t count = 0;
    std::unique_ptr<display::BitMap> bitMap = display::p96AllocBitMap(130, 128, 32, nullptr, display::RGBFB_A8R8G8B8);
    display::ColorMap colors;
    display::RastPort rastPort;
};

void addLines(benchmark::State& state, bool draw)
{
    std::vector<std::string> texts;
    for (int n = 0; n < 16; ++n)
        texts.push_back("Germany> line " + std::to_string(n) + std::string(static_cast<size_t>(n) * 3, 'x') +
                        " of a robot's report on the war");
    for (auto _ : state) {
        state.PauseTiming();
        auto chat = std::make_unique<Chat>();
        state.ResumeTiming();
        for (int64_t n = 0; n < state.range(0); ++n)
            chat->add(texts[static_cast<size_t>(n) % texts.size()], draw);
        benchmark::DoNotOptimize(chat->count);
        state.PauseTiming();
        chat.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AddLinesToAFullChatList(benchmark::State& state)
{
    addLines(state, false);
}
BENCHMARK(BM_AddLinesToAFullChatList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AddLinesToAFullChatListDrawnEachTime(benchmark::State& state)
{
    addLines(state, true);
}
BENCHMARK(BM_AddLinesToAFullChatListDrawnEachTime)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
