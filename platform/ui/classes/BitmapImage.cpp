/*
 * Draws a bitmap, read from a file or supplied by the program, in the image's box. While an object
 * is made its attributes are applied first, and then a named file is loaded, which fills in the
 * bitmap and its size. Drawing and the answer about sizes use only these stored fields, wherever
 * they came from. The file is read at creation alone; setting BITMAP_SourceFile later just stores
 * the name.
 */
#include "BitmapImage.h"

#include "Domain.h"
#include "Look.h"

#include "platform/DosError.h"
#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/Picture.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Image.h"

#include <array>
#include <memory>
#include <string>

namespace ui {
namespace {

// The picture is owned and goes with the object. bitMap and maskPlane are plain pointers, either
// into that picture or to memory of the program, which must then keep it alive for as long as the
// image may be drawn.
struct BitmapState {
    std::string sourceFile;
    std::unique_ptr<display::Picture> picture; // what was read from the file
    display::BitMap* bitMap = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool masking = false;
    const uint8_t* maskPlane = nullptr;
    uintptr_t screen = 0;
    uintptr_t precision = 0;
};

// A word kept as it is given.
template <uintptr_t BitmapState::*Field>
constexpr Attribute<BitmapState> kept(uint32_t tag)
{
    // The field is a template argument, so the lambdas need no capture. Nothing is invalidated
    // because drawing and sizing do not read these words.
    return {tag, [](BitmapState& s, uintptr_t v) { s.*Field = v; }, [](const BitmapState& s) { return s.*Field; },
            Invalidates::Nothing};
}

// The file name is copied into the state, so the caller's string is not needed after the call;
// bitmap and mask plane are stored as pointers.
const std::array<Attribute<BitmapState>, 8> ATTRIBUTES{{
    {BITMAP_SourceFile, [](BitmapState& s, uintptr_t v) { s.sourceFile = v ? reinterpret_cast<const char*>(v) : ""; },
     nullptr, Invalidates::Nothing},
    kept<&BitmapState::screen>(BITMAP_Screen),
    kept<&BitmapState::precision>(BITMAP_Precision),
    {BITMAP_Masking, [](BitmapState& s, uintptr_t v) { s.masking = v != 0; },
     [](const BitmapState& s) -> uintptr_t { return s.masking; }, Invalidates::Redraw},
    {BITMAP_BitMap, [](BitmapState& s, uintptr_t v) { s.bitMap = reinterpret_cast<display::BitMap*>(v); },
     [](const BitmapState& s) { return reinterpret_cast<uintptr_t>(s.bitMap); }, Invalidates::Redraw},
    {BITMAP_Width, [](BitmapState& s, uintptr_t v) { s.width = static_cast<int32_t>(v); },
     [](const BitmapState& s) { return static_cast<uintptr_t>(s.width); }, Invalidates::Relayout},
    {BITMAP_Height, [](BitmapState& s, uintptr_t v) { s.height = static_cast<int32_t>(v); },
     [](const BitmapState& s) { return static_cast<uintptr_t>(s.height); }, Invalidates::Relayout},
    {BITMAP_MaskPlane, [](BitmapState& s, uintptr_t v) { s.maskPlane = reinterpret_cast<const uint8_t*>(v); },
     [](const BitmapState& s) { return reinterpret_cast<uintptr_t>(s.maskPlane); }, Invalidates::Redraw},
}};

// Reads the file named; false with the DOS error set when it cannot be.
bool load(BitmapState& state)
{
    display::PictureLoad loaded = display::loadPicture(state.sourceFile);
    if (!loaded.picture) {
        platform::setIoErr(loaded.error);
        return false;
    }
    // Ownership moves into the state, and the pointers taken below refer into this picture. Its
    // size replaces any BITMAP_Width and BITMAP_Height given along with the file.
    state.picture = std::move(loaded.picture);
    state.bitMap = state.picture->bitMap.get();
    state.width = state.bitMap->width();
    state.height = state.bitMap->height();
    // A picture without a mask plane leaves one set through BITMAP_MaskPlane in place.
    if (!state.picture->maskPlane.empty())
        state.maskPlane = state.picture->maskPlane.data();
    return true;
}

void draw(const BitmapState& state, Object* object, const impDraw& message)
{
    const Image* image = imageOf(object);
    if (!image || !message.imp_RPort || !state.bitMap)
        return;
    int32_t x = image->LeftEdge + message.imp_Offset.X;
    int32_t y = image->TopEdge + message.imp_Offset.Y;
    // Half the spare room goes before the bitmap: a width of 60 in a box of 100 starts 20 in. A
    // bitmap larger than the box would give a negative offset, which max turns into 0.
    x += std::max(0, (image->Width - state.width) / 2);
    y += std::max(0, (image->Height - state.height) / 2);
    display::BlitArgs blit;
    blit.source = state.bitMap;
    blit.destRastPort = message.imp_RPort;
    blit.destX = x;
    blit.destY = y;
    // The size attributes can exceed the real bitmap, so the smaller value counts: a width of 80
    // over a bitmap 64 wide copies 64 and does not read past the source.
    blit.width = std::min(state.width, state.bitMap->width());
    blit.height = std::min(state.height, state.bitMap->height());
    // Alpha is a property of a loaded picture, so with a bitmap from the program alone masking can
    // only use the mask plane.
    blit.useSrcAlpha = state.masking && state.picture && state.picture->hasAlpha();
    blit.maskPlane = state.masking ? state.maskPlane : nullptr;
    display::bltBitMap(blit);
}

uintptr_t dispatchBitmap(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<BitmapState>(ATTRIBUTES, cls, object, message)) {
        // The file name is itself an attribute, so loading has to wait until OM_NEW has succeeded.
        // The state is found through the object in the result, and a failed load turns the answer
        // into 0.
        if (message->MethodID == OM_NEW && *result) {
            auto* made = reinterpret_cast<Object*>(*result);
            BitmapState& state = detail::levelState<BitmapState>(cls, made);
            if (!state.sourceFile.empty() && !load(state))
                return 0;
        }
        return *result;
    }
    const BitmapState& state = detail::levelState<BitmapState>(cls, object);
    switch (message->MethodID) {
    case IM_DRAW:
        draw(state, object, *static_cast<impDraw*>(message));
        return 0;
    case IM_DOMAINFRAME: {
        auto* domain = static_cast<impDomainFrame*>(message);
        // All three limits are the same, so the image asks to be neither shrunk nor stretched.
        // Setting BITMAP_BitMap does not set the size: a program that supplies its own bitmap
        // gives width and height too, or they stay 0.
        const Extent size{state.width, state.height};
        answerDomain(domain->imp_Domain, domain->imp_Which, {size, size, size});
        return 1;
    }
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

const detail::BuiltinClass& detail::bitmapImageClassInfo() noexcept
{
    static const BuiltinClass s_info{BITMAP_CLASS_NAME, "imageclass", sizeof(BitmapState), dispatchBitmap};
    return s_info;
}

} // namespace ui
