// "imageclass": the base of every image. It keeps the Image record and the two pens a container
// gives its images; it draws nothing itself.

#include "BuiltinLevel.h"
#include "Image.h"
#include "Objects.h"

#include <array>

namespace ui {
namespace {

// The instance data of this level, zeroed at the start. The pens are kept as plain attribute
// values and not interpreted here.
struct ImageState {
    Image image;
    uintptr_t foregroundPen;
    uintptr_t backgroundPen;
};

// Stores the low 16 bits as a signed number, so 40000 becomes -25536; reading widens it again with
// the sign.
template <int16_t Image::*Field>
constexpr Attribute<ImageState> edgeAttribute(uint32_t tag)
{
    return {tag,
            [](ImageState& s, uintptr_t value) { s.image.*Field = static_cast<int16_t>(value); },
            [](const ImageState& s) { return static_cast<uintptr_t>(static_cast<intptr_t>(s.image.*Field)); },
            Invalidates::Redraw};
}

// Pens keep the full width of the value, unlike the edges, so what was set is read back unchanged.
template <uintptr_t ImageState::*Field>
constexpr Attribute<ImageState> penAttribute(uint32_t tag)
{
    return {tag, [](ImageState& s, uintptr_t value) { s.*Field = value; },
            [](const ImageState& s) { return s.*Field; }, Invalidates::Redraw};
}

const std::array<Attribute<ImageState>, 6> ATTRIBUTES{{
    edgeAttribute<&Image::LeftEdge>(IA_Left),
    edgeAttribute<&Image::TopEdge>(IA_Top),
    edgeAttribute<&Image::Width>(IA_Width),
    edgeAttribute<&Image::Height>(IA_Height),
    penAttribute<&ImageState::foregroundPen>(IA_FGPen),
    penAttribute<&ImageState::backgroundPen>(IA_BGPen),
}};

// Whatever the attribute table and the common object methods leave unanswered goes to the
// superclass, IM_DRAW among it; a subclass that draws has to handle that method itself.
uintptr_t dispatchImage(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<ImageState>(ATTRIBUTES, cls, object, message))
        return *result;
    return detail::dispatch(cls->cl_Super, object, message);
}

// Looked up once; the class is one of the layer's own, which freeClass does not free.
IClass* imageClass()
{
    static IClass* s_class = findPublicClass("imageclass");
    return s_class;
}

} // namespace

// Works for subclasses too, as the slice is found by this class and not by the object's own. The
// pointer ends with the object.
Image* imageOf(Object* object) noexcept
{
    if (!isInstanceOf(object, imageClass()))
        return nullptr;
    return &detail::levelState<ImageState>(imageClass(), object).image;
}

const detail::BuiltinClass& detail::imageClassInfo() noexcept
{
    static const BuiltinClass s_info{"imageclass", "rootclass", sizeof(ImageState), dispatchImage};
    return s_info;
}

} // namespace ui
