// A pointer move injected into the display, through the input engine to the window's port, and
// taken off it by window.class as a WM_HANDLEINPUT result: the path every pointer move of the
// game takes, with the game's IDCMP set and gadget help on.

#include "platform/ui/boopsi/MsgPort.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PointerMoveToHandleInputResult(benchmark::State& state)
{
    ui::testing::Headless headless;
    const TagItem portTags[] = {{ui::ASOPORT_AllocSig, 1}, {TAG_DONE, 0}};
    auto* port = static_cast<ui::MsgPort*>(ui::allocSysObject(ui::ASOT_PORT, portTags));
    const TagItem windowTags[] = {
        {ui::WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())},
        {ui::WA_Width, 640}, {ui::WA_Height, 400}, {ui::WA_DepthGadget, 1}, {ui::WA_ReportMouse, 1},
        {ui::WA_IDCMP, 0x048C0150}, {ui::WINDOW_SharedPort, reinterpret_cast<uintptr_t>(port)},
        {ui::WINDOW_GadgetHelp, 1}, {TAG_DONE, 0}};
    ui::Object* object = ui::newObject(ui::windowClass(), nullptr, windowTags);
    ui::Msg open{ui::WM_OPEN};
    auto* window = reinterpret_cast<ui::Window*>(ui::doMethod(object, &open));
    ui::activateWindow(window);
    headless.settle();
    ui::wmHandle handle{{ui::WM_HANDLEINPUT}, nullptr};
    while (ui::doMethod(object, &handle) != ui::WMHI_LASTMSG) { }

    int x = 100;
    uint64_t moves = 0;
    for (auto _ : state) {
        x = x == 100 ? 101 : 100;
        headless.inject({display::RawEvent::Kind::Move, x, 200});
        ui::serviceDisplay();
        for (uintptr_t result; (result = ui::doMethod(object, &handle)) != ui::WMHI_LASTMSG;)
            moves += result == ui::WMHI_MOUSEMOVE;
    }
    if (moves != static_cast<uint64_t>(state.iterations()))
        state.SkipWithError("a move gave no WMHI_MOUSEMOVE");
    state.SetItemsProcessed(state.iterations());
    ui::disposeObject(object);
    ui::freeSysObject(ui::ASOT_PORT, port);
}
BENCHMARK(BM_PointerMoveToHandleInputResult);

} // namespace
