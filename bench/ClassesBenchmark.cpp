// A dialog of 40 gadgets (ten rows of a label and three buttons, in a captioned group) measured,
// laid out and drawn into a 32-bit bitmap, as a window does when it opens or its tree changes.

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/testing/Headless.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using ui::Object;

// Callers pass their tags without a terminator. The list is taken by value so that TAG_DONE can be
// appended here, and the array is freed on return; strings passed as tag values are not copied by
// this helper.
Object* make(const char* className, std::vector<TagItem> tags)
{
    tags.push_back({TAG_DONE, 0});
    return ui::newObject(nullptr, className, tags.data());
}

uintptr_t text(const char* characters)
{
    return reinterpret_cast<uintptr_t>(characters);
}

const char* const LABELS[] = {"Infantry", "Armour", "Artillery", "Fighters", "Bombers",
                              "Transports", "Submarines", "Destroyers", "Carriers", "Battleships"};

// Builds the tree from the inside out: each label and button is created while its row's tag list
// is being filled, and each finished row is then added to the group. The caller receives only the
// root.
Object* dialog()
{
    Object* rows = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_Orientation, ui::LAYOUT_ORIENT_VERT},
                                                {ui::LAYOUT_BevelStyle, ui::BVS_GROUP},
                                                {ui::LAYOUT_Label, text("Purchase")}});
    for (const char* name : LABELS) {
        // Tag order matters: each CHILD_WeightedWidth applies to the child added just before it,
        // so the zero weights belong to the three buttons and the label has none.
        Object* row = make(ui::LAYOUT_CLASS_NAME,
                           {{ui::LAYOUT_AddImage, reinterpret_cast<uintptr_t>(make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, text(name)}}))},
                            {ui::LAYOUT_AddChild, reinterpret_cast<uintptr_t>(make(ui::BUTTON_CLASS_NAME, {{ui::BUTTON_AutoButton, ui::BAG_LFARROW}}))},
                            {ui::CHILD_WeightedWidth, 0},
                            {ui::LAYOUT_AddChild, reinterpret_cast<uintptr_t>(make(ui::BUTTON_CLASS_NAME, {{ui::BUTTON_Integer, 12},
                                                                                                           {ui::GA_ReadOnly, 1},
                                                                                                           {ui::BUTTON_DomainString, text("000")}}))},
                            {ui::CHILD_WeightedWidth, 0},
                            {ui::LAYOUT_AddChild, reinterpret_cast<uintptr_t>(make(ui::BUTTON_CLASS_NAME, {{ui::BUTTON_AutoButton, ui::BAG_RTARROW}}))},
                            {ui::CHILD_WeightedWidth, 0}});
        // This list bypasses make(), so it carries its own TAG_DONE. The temporary vector lives
        // until the end of the full expression, long enough for the call.
        ui::setAttrs(rows, std::vector<TagItem>{{ui::LAYOUT_AddChild, reinterpret_cast<uintptr_t>(row)}, {TAG_DONE, 0}}.data());
    }
    return rows;
}

// The bitmap and rast port are wired up with raw pointers to sibling members, so a Target has to
// stay where it was constructed for as long as it is drawn into.
struct Target {
    std::unique_ptr<display::BitMap> bitMap = display::p96AllocBitMap(400, 400, 32, nullptr, display::RGBFB_A8R8G8B8);
    display::ColorMap colors;
    display::RastPort rastPort;

    Target()
    {
        colors.loadRGB32(ui::testing::GAME_PALETTE);
        bitMap->setColorMap(&colors);
        rastPort.bitMap = bitMap.get();
    }
};

// The box matches the 400 x 400 bitmap. It is set before rethinkLayout, which arranges the
// children within it.
void place(Object* gadget)
{
    const TagItem box[] = {{ui::GA_Left, 0}, {ui::GA_Top, 0}, {ui::GA_Width, 400}, {ui::GA_Height, 400}, {TAG_DONE, 0}};
    ui::setAttrs(gadget, box);
}

void BM_LayOutAndRenderDialogOf40Gadgets(benchmark::State& state)
{
    Target target;
    Object* root = dialog();
    place(root);
    for (auto _ : state) {
        // Drops the sizes remembered from the previous pass; otherwise later iterations could skip
        // the measuring this benchmark is meant to time.
        ui::flushLayoutDomainCache(root);
        // The final false asks for no refresh, leaving the drawing to the GM_RENDER message below.
        ui::rethinkLayout(root, nullptr, nullptr, false);
        ui::gpRender render{{ui::GM_RENDER}, nullptr, &target.rastPort, ui::GREDRAW_REDRAW};
        ui::doMethod(root, &render);
        benchmark::DoNotOptimize(target.bitMap->pixelRow(200)[200]);
    }
    ui::disposeObject(root);
}
BENCHMARK(BM_LayOutAndRenderDialogOf40Gadgets)->Unit(benchmark::kMicrosecond);

void BM_RenderLaidOutDialogOf40Gadgets(benchmark::State& state)
{
    Target target;
    Object* root = dialog();
    place(root);
    // Laid out once, outside the timed loop, so the gap between this result and the other
    // benchmark's approximates the cost of measuring and layout.
    ui::rethinkLayout(root, nullptr, nullptr, false);
    for (auto _ : state) {
        ui::gpRender render{{ui::GM_RENDER}, nullptr, &target.rastPort, ui::GREDRAW_REDRAW};
        ui::doMethod(root, &render);
        benchmark::DoNotOptimize(target.bitMap->pixelRow(200)[200]);
    }
    ui::disposeObject(root);
}
BENCHMARK(BM_RenderLaidOutDialogOf40Gadgets)->Unit(benchmark::kMicrosecond);

} // namespace
