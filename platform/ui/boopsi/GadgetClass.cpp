// "gadgetclass": the base of every gadget. It keeps the Gadget record, answers the gadget
// methods as a gadget that does nothing would, and sends OM_NOTIFY to its window when its
// ICA_TARGET says so.

#include "BuiltinLevel.h"
#include "Gadget.h"
#include "IdcmpUpdate.h"
#include "Objects.h"

#include <array>
#include <utility>

namespace ui {
namespace {

// The instance data of this level. It starts zeroed, so a gadget sends no notifications until
// ICA_TARGET is set.
struct GadgetState {
    Gadget gadget;
    uintptr_t target;
    uintptr_t readOnly;
};

// Maps a boolean attribute to one bit and leaves the other bits alone: with Flags 0x0080, setting
// GA_Disabled gives 0x0180 and clearing it gives 0x0080 again. Reading gives 0 or 1, not the mask.
template <uint16_t Gadget::*Field, uint16_t Bit>
constexpr Attribute<GadgetState> bitAttribute(uint32_t tag, Invalidates invalidates)
{
    return {tag,
            [](GadgetState& s, uintptr_t value) {
                s.gadget.*Field = static_cast<uint16_t>(value ? (s.gadget.*Field | Bit) : (s.gadget.*Field & ~Bit));
            },
            [](const GadgetState& s) -> uintptr_t { return (s.gadget.*Field & Bit) != 0; },
            invalidates};
}

// Keeps the low 16 bits as a signed number, so 70000 is stored as 4464. Reading widens with the
// sign, so -5 is still -5 when the caller casts the value to a signed type.
template <int16_t Gadget::*Field>
constexpr Attribute<GadgetState> edgeAttribute(uint32_t tag)
{
    return {tag,
            [](GadgetState& s, uintptr_t value) { s.gadget.*Field = static_cast<int16_t>(value); },
            [](const GadgetState& s) { return static_cast<uintptr_t>(static_cast<intptr_t>(s.gadget.*Field)); },
            Invalidates::Redraw};
}

// The size must follow the number of entries: with too large a size the rest would be blank
// attributes. GA_ID keeps 16 bits, so 65537 reads back as 1.
const std::array<Attribute<GadgetState>, 12> ATTRIBUTES{{
    edgeAttribute<&Gadget::LeftEdge>(GA_Left),
    edgeAttribute<&Gadget::TopEdge>(GA_Top),
    edgeAttribute<&Gadget::Width>(GA_Width),
    edgeAttribute<&Gadget::Height>(GA_Height),
    bitAttribute<&Gadget::Flags, GFLG_DISABLED>(GA_Disabled, Invalidates::Redraw),
    bitAttribute<&Gadget::Flags, GFLG_SELECTED>(GA_Selected, Invalidates::Redraw),
    bitAttribute<&Gadget::Activation, GACT_RELVERIFY>(GA_RelVerify, Invalidates::Nothing),
    bitAttribute<&Gadget::Activation, GACT_IMMEDIATE>(GA_Immediate, Invalidates::Nothing),
    {GA_ID, [](GadgetState& s, uintptr_t value) { s.gadget.GadgetID = static_cast<uint16_t>(value); },
     [](const GadgetState& s) -> uintptr_t { return s.gadget.GadgetID; }, Invalidates::Nothing},
    {GA_UserData, [](GadgetState& s, uintptr_t value) { s.gadget.UserData = reinterpret_cast<void*>(value); },
     [](const GadgetState& s) { return reinterpret_cast<uintptr_t>(s.gadget.UserData); }, Invalidates::Nothing},
    {GA_ReadOnly, [](GadgetState& s, uintptr_t value) { s.readOnly = value != 0; },
     [](const GadgetState& s) { return s.readOnly; }, Invalidates::Redraw},
    {ICA_TARGET, [](GadgetState& s, uintptr_t value) { s.target = value; },
     [](const GadgetState& s) { return s.target; }, Invalidates::Nothing},
}};

// The one sink shared by notify and setIdcmpUpdateSink, made on first use. While it is empty,
// notify drops what it gets.
IdcmpUpdateSink& sink()
{
    static IdcmpUpdateSink s_sink;
    return s_sink;
}

// A copy of the notification for the window the message names; 0 when none goes out.
uintptr_t notify(const GadgetState& state, Object* object, const opUpdate& message)
{
    const GadgetInfo* info = message.opu_GInfo;
    if (state.target != ICTARGET_IDCMP || !info || !info->gi_Window || !sink())
        return 0;
    // Copied because the caller's tags need not outlive the call. This comes after the checks, as
    // the copy belongs to the sink's receiver and would leak if no sink took it.
    TagItem* copy = detail::copyTagItems(message.opu_AttrList);
    if (!copy)
        return 0;
    sink()(IdcmpUpdate{info->gi_Window, object, copy, message.opu_Flags});
    return 1;
}

// The attribute table and the common object methods get the first chance; a result from them ends
// the call. What remains is answered with the defaults of an idle gadget, and a subclass overrides
// these by handling the method before passing it up.
uintptr_t dispatchGadget(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<GadgetState>(ATTRIBUTES, cls, object, message))
        return *result;
    switch (message->MethodID) {
    case OM_NOTIFY:
        return notify(detail::levelState<GadgetState>(cls, object), object, *static_cast<opUpdate*>(message));
    case GM_HITTEST:
        return GMR_GADGETHIT;
    case GM_GOACTIVE:
    case GM_HANDLEINPUT:
        // Ends the activity at once, so a gadget without input handling of its own never stays
        // active.
        return GMR_NOREUSE;
    case GM_RENDER:
    case GM_GOINACTIVE:
        return 0;
    default:
        // GM_LAYOUT and GM_DOMAIN also come this way, as this level has no answer of its own for
        // them.
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

// The pointer can be kept for good, because freeClass refuses the layer's own classes.
IClass* gadgetClass()
{
    static IClass* s_class = findPublicClass("gadgetclass");
    return s_class;
}

} // namespace

// Hands back the old sink, so a caller can put it back later.
IdcmpUpdateSink setIdcmpUpdateSink(IdcmpUpdateSink replacement)
{
    return std::exchange(sink(), std::move(replacement));
}

// The class check comes first because only objects of this class or its subclasses have the slice.
// The pointer leads into the object's own data and is good until the object is freed.
Gadget* gadgetOf(Object* object) noexcept
{
    if (!isInstanceOf(object, gadgetClass()))
        return nullptr;
    return &detail::levelState<GadgetState>(gadgetClass(), object).gadget;
}

// The size given here becomes the slice each gadget gets, so it must stay that of GadgetState.
const detail::BuiltinClass& detail::gadgetClassInfo() noexcept
{
    static const BuiltinClass s_info{"gadgetclass", "rootclass", sizeof(GadgetState), dispatchGadget};
    return s_info;
}

} // namespace ui
