/*
 * Turns bitmaps of pens into 32-bit pointer images in a screen's colours. dispatchPointer keeps
 * each object's attributes in a PointerState, and pointerImage reads that state back and hands its
 * bitmap to resolve. The layer's own arrow and clock take the same way: picture draws them once
 * from rows of text, and resolve colours them anew on each call, so one set of pens serves screens
 * with different colours. A PointerImage without pixels is the answer to every failure, so callers
 * test pixels first.
 */
#include "PointerClass.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/ScreenState.h"

#include <array>

namespace ui {
namespace {

// The bitmap is only pointed to and not freed here, so it has to outlive the object's use as a
// pointer.
struct PointerState {
    display::BitMap* bitMap = nullptr;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    uint32_t wordWidth = 1;
    uint32_t xResolution = POINTERXRESN_SCREENRES;
    uint32_t yResolution = POINTERYRESN_SCREENRES;
};

// Each row joins a tag to its setter and getter. Offsets are cut to 16 signed bits when set and
// widened with their sign when read, so -7 comes back as -7.
const std::array<Attribute<PointerState>, 6> ATTRIBUTES{{
    {POINTERA_BitMap, [](PointerState& s, uintptr_t v) { s.bitMap = reinterpret_cast<display::BitMap*>(v); },
     [](const PointerState& s) { return reinterpret_cast<uintptr_t>(s.bitMap); }, Invalidates::Nothing},
    {POINTERA_XOffset, [](PointerState& s, uintptr_t v) { s.xOffset = static_cast<int16_t>(v); },
     [](const PointerState& s) { return static_cast<uintptr_t>(static_cast<intptr_t>(s.xOffset)); }, Invalidates::Nothing},
    {POINTERA_YOffset, [](PointerState& s, uintptr_t v) { s.yOffset = static_cast<int16_t>(v); },
     [](const PointerState& s) { return static_cast<uintptr_t>(static_cast<intptr_t>(s.yOffset)); }, Invalidates::Nothing},
    {POINTERA_WordWidth, [](PointerState& s, uintptr_t v) { s.wordWidth = static_cast<uint32_t>(v); },
     [](const PointerState& s) -> uintptr_t { return s.wordWidth; }, Invalidates::Nothing},
    {POINTERA_XResolution, [](PointerState& s, uintptr_t v) { s.xResolution = static_cast<uint32_t>(v); },
     [](const PointerState& s) -> uintptr_t { return s.xResolution; }, Invalidates::Nothing},
    {POINTERA_YResolution, [](PointerState& s, uintptr_t v) { s.yResolution = static_cast<uint32_t>(v); },
     [](const PointerState& s) -> uintptr_t { return s.yResolution; }, Invalidates::Nothing},
}};

// The class comes from the hook, not from the object, so that state and superclass are those of
// this level of the object.
uintptr_t dispatchPointer(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    // The test is for an answer, not its value: a result of 0 still ends the call here.
    if (auto result = detail::dispatchObjectMethod<PointerState>(ATTRIBUTES, cls, object, message))
        return *result;
    return detail::dispatch(cls->cl_Super, object, message);
}

// 16 x 16 pictures: '.' pen 0, 'b' pen 1 (black), 'w' pen 2 (white), 'r' pen 3 (red).
constexpr const char* ARROW[16] = {
    "bb..............", "bwb.............", "bwwb............", "bwwwb...........", "bwwwwb..........",
    "bwwwwwb.........", "bwwwwwwb........", "bwwwwwwwb.......", "bwwwwwwwwb......", "bwwwwwbbbbb.....",
    "bwwbwwb.........", "bwb.bwwb........", "bb..bwwb........", "b....bwwb.......", ".....bwwb.......",
    "......bb........"};
// The red hands meet at column 7, row 7, the point busyPointerImage makes the hot spot. Moving the
// centre means changing the offsets there too.
constexpr const char* CLOCK[16] = {
    "....bbbbbbbb....", "...bwwwwwwwwb...", "..bwwwwrwwwwwb..", ".bwwwwwrwwwwwwb.", "bwwwwwwrwwwwwwwb",
    "bwwwwwwrwwwwwwwb", "bwwwwwwrwwwwwwwb", "bwwwwwwrrrrrwwwb", "bwwwwwwwwwwwwwwb", "bwwwwwwwwwwwwwwb",
    "bwwwwwwwwwwwwwwb", ".bwwwwwwwwwwwwb.", "..bwwwwwwwwwwb..", "...bwwwwwwwwb...", "....bbbbbbbb....",
    "................"};

uint8_t penOf(char c) noexcept
{
    switch (c) {
    case 'b': return 1;
    case 'w': return 2;
    case 'r': return 3;
    default: return 0;
    }
}

// Takes exactly 16 rows, but the length of each row is not checked: it must have 16 characters.
// Depth 2 is enough for pens 0 to 3.
std::unique_ptr<display::BitMap> picture(const char* const (&rows)[16])
{
    auto bitMap = display::allocBitMap(16, 16, 2);
    if (!bitMap)
        return nullptr;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitMap->penRow(y)[x] = penOf(rows[y][x]);
    return bitMap;
}

// Pen 0 clear, pens 1-3 in the screen's pointer colours; other bits of a pen are not shown.
PointerImage resolve(const display::BitMap& pens, int xOffset, int yOffset, const Screen* screen)
{
    PointerImage image;
    if (pens.format() != display::BitMap::Format::Pens)
        return image;
    image.pixels = display::p96AllocBitMap(pens.width(), pens.height(), 32, nullptr, display::RGBFB_A8R8G8B8);
    if (!image.pixels)
        return image;
    const detail::ScreenState* state = detail::screenState(screen);
    for (int y = 0; y < pens.height(); ++y)
        for (int x = 0; x < pens.width(); ++x) {
            // Only the two low bits choose the colour: pen 5 shows as pen 1, and pen 4 is
            // transparent like pen 0.
            const uint8_t pen = pens.penRow(y)[x] & 3;
            uint32_t argb = 0;
            // Pen 1 takes colour 17 and pen 3 colour 19, with the alpha bits forced on to make
            // them opaque. Without a screen state each pixel stays 0, which is transparent.
            if (pen && state)
                argb = state->colorMap->argb(POINTER_FIRST_PEN + pen - 1) | 0xFF000000;
            image.pixels->pixelRow(y)[x] = argb;
        }
    // An offset leads from the hot spot to the picture's corner, a hot spot from the corner to the
    // point, hence the change of sign: offset -7 gives 7.
    image.hotX = -xOffset;
    image.hotY = -yOffset;
    return image;
}

} // namespace

const detail::BuiltinClass& detail::pointerClassInfo() noexcept
{
    static const BuiltinClass s_info{POINTER_CLASS_NAME, "rootclass", sizeof(PointerState), dispatchPointer};
    return s_info;
}

PointerImage pointerImage(Object* pointer, const Screen* screen)
{
    if (!pointer) {
        // Built on the first call and kept, a null result included, which is why it is tested each
        // time.
        static const auto arrow = picture(ARROW);
        return arrow ? resolve(*arrow, 0, 0, screen) : PointerImage{};
    }
    // The class check has to come before levelState, which reads the object's memory as a
    // PointerState.
    IClass* cls = findPublicClass(POINTER_CLASS_NAME);
    if (!isInstanceOf(pointer, cls))
        return {};
    const PointerState& state = detail::levelState<PointerState>(cls, pointer);
    if (!state.bitMap)
        return {};
    return resolve(*state.bitMap, state.xOffset, state.yOffset, screen);
}

PointerImage busyPointerImage(const Screen* screen)
{
    static const auto clock = picture(CLOCK);
    return clock ? resolve(*clock, -7, -7, screen) : PointerImage{};
}

} // namespace ui
