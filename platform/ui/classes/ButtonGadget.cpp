/*
 * Measures, paints and operates a push button that shows an image, a glyph, or a text or number.
 * contentExtent serves both the size limits and the painting, so both work from the same
 * measurements. Input runs from GM_GOACTIVE through GM_HANDLEINPUT, which keeps the button active
 * until the mouse button is released or the menu button pressed, to GM_GOINACTIVE. These steps
 * share the GFLG_SELECTED flag of the gadget: press changes it and redraws, and render reads it to
 * choose pens and bevel.
 */
#include "ButtonGadget.h"

#include "Domain.h"
#include "LayoutGadget.h"
#include "Look.h"

#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"

#include <array>
#include <initializer_list>
#include <string>

namespace ui {
namespace {

// Text and number have separate strings, and showsNumber tells which was set last. The getters
// hand out pointers into these strings, so such a pointer holds only until the string is next
// changed or the object goes. The image is a plain pointer that nothing here disposes.
struct ButtonState {
    std::string text;
    std::string domainString;
    bool showsNumber = false;
    std::string number;
    int32_t integer = 0;
    uintptr_t glyph = 0;
    Object* image = nullptr;
    uintptr_t imageOption = 0;
    uintptr_t justification = BCJ_CENTER;
    uint32_t bevelStyle = BVS_BUTTON;
    LookFont font;

    const std::string& shown() const { return showsNumber ? number : text; }
};

std::string copied(uintptr_t value)
{
    // Null becomes an empty string, since a std::string must not be built from a null pointer. The
    // copy lets the caller reuse its buffer.
    return value ? reinterpret_cast<const char*>(value) : "";
}

// Setting GA_Text or BUTTON_Integer also switches which of the two is shown. A justification above
// BCJ_RIGHT is stored as BCJ_CENTER, so justified sees only values up to BCJ_RIGHT.
const std::array<Attribute<ButtonState>, 10> ATTRIBUTES{{
    {GA_Text, [](ButtonState& s, uintptr_t v) { s.text = copied(v); s.showsNumber = false; },
     [](const ButtonState& s) { return reinterpret_cast<uintptr_t>(s.text.c_str()); }, Invalidates::Relayout},
    {BUTTON_Integer,
     [](ButtonState& s, uintptr_t v) {
         // The number is turned into text at once, so measuring, drawing and GA_DumpText can treat
         // it like any other string. The value is kept as signed 32 bits: -1 shows as "-1", and
         // reading it back extends the sign to the full word.
         s.integer = static_cast<int32_t>(v);
         s.number = std::to_string(s.integer);
         s.showsNumber = true;
     },
     [](const ButtonState& s) { return static_cast<uintptr_t>(static_cast<intptr_t>(s.integer)); },
     Invalidates::Relayout},
    {BUTTON_DomainString, [](ButtonState& s, uintptr_t v) { s.domainString = copied(v); }, nullptr,
     Invalidates::Relayout},
    {BUTTON_AutoButton, [](ButtonState& s, uintptr_t v) { s.glyph = v; }, [](const ButtonState& s) { return s.glyph; },
     Invalidates::Redraw},
    {GA_Image, [](ButtonState& s, uintptr_t v) { s.image = reinterpret_cast<Object*>(v); },
     [](const ButtonState& s) { return reinterpret_cast<uintptr_t>(s.image); }, Invalidates::Relayout},
    {BUTTON_ImageOption, [](ButtonState& s, uintptr_t v) { s.imageOption = v; },
     [](const ButtonState& s) { return s.imageOption; }, Invalidates::Nothing},
    {BUTTON_Justification, [](ButtonState& s, uintptr_t v) { s.justification = v <= BCJ_RIGHT ? v : BCJ_CENTER; },
     [](const ButtonState& s) { return s.justification; }, Invalidates::Redraw},
    {BUTTON_BevelStyle, [](ButtonState& s, uintptr_t v) { s.bevelStyle = static_cast<uint32_t>(v); },
     [](const ButtonState& s) -> uintptr_t { return s.bevelStyle; }, Invalidates::Relayout},
    {GA_TextAttr, [](ButtonState& s, uintptr_t v) { s.font.set(reinterpret_cast<const display::TextAttr*>(v)); },
     [](const ButtonState& s) { return reinterpret_cast<uintptr_t>(s.font.attr()); }, Invalidates::Relayout},
    {GA_DumpText, nullptr, [](const ButtonState& s) { return reinterpret_cast<uintptr_t>(s.shown().c_str()); },
     Invalidates::Nothing},
}};

// ---- measuring ----

bool hasGlyph(const ButtonState& state)
{
    // 5 lies inside the range but is not accepted. This test guards drawGlyph, where any value
    // without a case of its own ends up as an arrow.
    return state.glyph >= BAG_POPFILE && state.glyph <= BAG_POPSCREEN && state.glyph != 5;
}

Extent contentExtent(ButtonState& state, GadgetInfo* info)
{
    // The order of these choices, image, then glyph if there is no text, then text, must match
    // drawContent, or the content would be placed by the size of something else.
    if (state.image)
        return domainOf(state.image, info).nominal;
    if (hasGlyph(state) && state.shown().empty())
        return {GLYPH_SIZE, GLYPH_SIZE};
    // Without a font the height is 0, and the button shrinks to padding and bevel.
    display::TextFont* font = state.font.font();
    const int32_t height = font ? font->ySize() : 0;
    const auto width = [font](const std::string& text) {
        return textWidth(font, text.c_str(), static_cast<uint32_t>(text.size()));
    };
    // The domain string reserves width: with "1000" there, a button counting from 9 to 10 keeps
    // its size, as long as the number is no wider than that string.
    return {std::max(width(state.shown()), width(state.domainString)), height};
}

SizeLimits limitsOf(ButtonState& state, GadgetInfo* info)
{
    const Insets bevel = bevelInsets(state.bevelStyle);
    const Extent content = contentExtent(state, info);
    // Content, padding on both sides and the bevel's edges add up to the least size. render takes
    // the same amounts off again, so at this size the inner box is exactly as large as the
    // content.
    const Extent least{content.width + 2 * BUTTON_PADDING_X + bevel.left + bevel.right,
                       content.height + 2 * BUTTON_PADDING_Y + bevel.top + bevel.bottom};
    return {least, least, {UNLIMITED_SIZE, UNLIMITED_SIZE}};
}

// ---- painting ----

struct Segment {
    // Offsets from the glyph's top left corner, small enough for a signed byte.
    int8_t x0, y0, x1, y1;
};

void drawSegments(display::RastPort& rastPort, int32_t x, int32_t y, std::initializer_list<Segment> segments)
{
    for (const Segment& s : segments) {
        rastPort.move(static_cast<int16_t>(x + s.x0), static_cast<int16_t>(y + s.y0));
        rastPort.draw(static_cast<int16_t>(x + s.x1), static_cast<int16_t>(y + s.y1));
    }
}

// A filled arrow of five rows pointing the way the glyph says.
void drawArrow(display::RastPort& rastPort, int32_t x, int32_t y, uintptr_t glyph)
{
    // Row 0 is the tip and row 4 the base: low and high go from 4 and 5 to 0 and 9, so the rows
    // are 2, 4, 6, 8 and 10 pixels wide. BAG_UPARROW has its tip at y 2 and its base at y 6.
    for (int8_t r = 0; r < 5; ++r) {
        // Arithmetic on int8_t gives int, which the braces of a Segment would refuse to narrow
        // without the casts.
        const auto low = static_cast<int8_t>(4 - r);
        const auto high = static_cast<int8_t>(5 + r);
        switch (glyph) {
        case BAG_UPARROW:
            drawSegments(rastPort, x, y, {{low, static_cast<int8_t>(2 + r), high, static_cast<int8_t>(2 + r)}});
            break;
        case BAG_DNARROW:
            drawSegments(rastPort, x, y, {{low, static_cast<int8_t>(7 - r), high, static_cast<int8_t>(7 - r)}});
            break;
        case BAG_LFARROW:
            drawSegments(rastPort, x, y, {{static_cast<int8_t>(2 + r), low, static_cast<int8_t>(2 + r), high}});
            break;
        default:
            // Points right: the tip is at x 7 and the base at x 3, the mirror image of the left
            // arrow.
            drawSegments(rastPort, x, y, {{static_cast<int8_t>(7 - r), low, static_cast<int8_t>(7 - r), high}});
            break;
        }
    }
}

void drawGlyph(display::RastPort& rastPort, int32_t x, int32_t y, uintptr_t glyph)
{
    // The outlines use coordinates from 0 to 9 in both directions, counted from x and y.
    switch (glyph) {
    case BAG_POPFILE:
        drawSegments(rastPort, x, y, {{1, 0, 6, 0}, {6, 0, 8, 2}, {8, 2, 8, 9}, {8, 9, 1, 9}, {1, 9, 1, 0},
                                      {6, 0, 6, 2}, {6, 2, 8, 2}});
        break;
    case BAG_POPDRAWER:
        drawSegments(rastPort, x, y, {{0, 2, 3, 2}, {3, 2, 4, 3}, {4, 3, 9, 3}, {9, 3, 9, 9}, {9, 9, 0, 9},
                                      {0, 9, 0, 2}, {0, 5, 9, 5}});
        break;
    case BAG_POPFONT:
        drawSegments(rastPort, x, y, {{0, 9, 4, 0}, {5, 0, 9, 9}, {2, 6, 7, 6}});
        break;
    case BAG_CHECKBOX:
        // Each stroke of the tick is drawn twice, one pixel apart, to make it thicker.
        drawSegments(rastPort, x, y, {{1, 5, 3, 8}, {2, 5, 4, 8}, {3, 8, 8, 1}, {4, 8, 9, 1}});
        break;
    case BAG_POPTIME:
        drawSegments(rastPort, x, y, {{3, 0, 6, 0}, {6, 0, 9, 3}, {9, 3, 9, 6}, {9, 6, 6, 9}, {6, 9, 3, 9},
                                      {3, 9, 0, 6}, {0, 6, 0, 3}, {0, 3, 3, 0}, {4, 2, 4, 5}, {4, 5, 7, 5}});
        break;
    case BAG_POPSCREEN:
        drawSegments(rastPort, x, y, {{0, 0, 9, 0}, {9, 0, 9, 6}, {9, 6, 0, 6}, {0, 6, 0, 0}, {4, 7, 5, 7},
                                      {2, 9, 7, 9}});
        break;
    default:
        drawArrow(rastPort, x, y, glyph);
        break;
    }
}

int32_t justified(uintptr_t justification, const Box& inner, int32_t width)
{
    // With an inner box at 10, 50 wide, and content 20 wide, the content starts at 10, 40 or 25
    // for left, right and centre. Content wider than the box hangs over on both sides when
    // centred.
    switch (justification) {
    case BCJ_LEFT:
        return inner.left;
    case BCJ_RIGHT:
        return inner.left + inner.width - width;
    default:
        return inner.left + (inner.width - width) / 2;
    }
}

void drawContent(ButtonState& state, display::RastPort& rastPort, const Box& inner, uint16_t pen, uint16_t ground,
                 GadgetInfo* info)
{
    const Extent content = contentExtent(state, info);
    const int32_t x = justified(state.justification, inner, content.width);
    const int32_t y = inner.top + (inner.height - content.height) / 2;
    if (state.image) {
        // The image is placed through its attributes before it is drawn, which is why IM_DRAW
        // carries a zero offset. IA_BGPen passes on the ground of the moment, so the image can
        // match a pressed button.
        const TagItem tags[] = {{IA_Left, static_cast<uintptr_t>(x)}, {IA_Top, static_cast<uintptr_t>(y)},
                                {IA_Width, static_cast<uintptr_t>(content.width)},
                                {IA_Height, static_cast<uintptr_t>(content.height)}, {IA_BGPen, ground},
                                {TAG_DONE, 0}};
        opSet set{{OM_SET}, tags, nullptr};
        sendMethod(state.image, &set);
        impDraw draw{{IM_DRAW}, &rastPort, {0, 0}, 0, info ? info->gi_DrInfo : nullptr, {0, 0}};
        sendMethod(state.image, &draw);
    } else if (hasGlyph(state) && state.shown().empty()) {
        rastPort.setAPen(pen);
        drawGlyph(rastPort, x, y, state.glyph);
    } else {
        const std::string& text = state.shown();
        drawText(rastPort, state.font.font(), pen, x, y, text.c_str(), static_cast<uint32_t>(text.size()));
    }
}

void render(ButtonState& state, Object* object, display::RastPort& rastPort, GadgetInfo* info)
{
    // The result is used without a null check, so the object must be a gadget.
    const Gadget* gadget = gadgetOf(object);
    const DrawInfo* drawInfo = drawInfoOf(info);
    const Box box{gadget->LeftEdge, gadget->TopEdge, gadget->Width, gadget->Height};
    const bool pressed = (gadget->Flags & GFLG_SELECTED) != 0;
    const uint16_t ground = lookPen(drawInfo, pressed ? FILLPEN : BACKGROUNDPEN);
    // With no bevel and not pressed, the button lets the ground beneath it show. Pressed, it is
    // filled even without a bevel, as the fill is then what marks the press.
    if (state.bevelStyle == BVS_NONE && !pressed)
        paintGroundUnder(object, rastPort, box, drawInfo);
    else
        fillBox(rastPort, ground, box);
    drawBevel(rastPort, drawInfo, box, state.bevelStyle, pressed);
    const Insets bevel = bevelInsets(state.bevelStyle);
    const Box inner{box.left + bevel.left + BUTTON_PADDING_X, box.top + bevel.top + BUTTON_PADDING_Y,
                    box.width - bevel.left - bevel.right - 2 * BUTTON_PADDING_X,
                    box.height - bevel.top - bevel.bottom - 2 * BUTTON_PADDING_Y};
    drawContent(state, rastPort, inner, lookPen(drawInfo, pressed ? FILLTEXTPEN : TEXTPEN), ground, info);
    // Comes last so that the ghosting lies over ground, bevel and content alike.
    if (gadget->Flags & GFLG_DISABLED)
        ghostBox(rastPort, drawInfo, box);
}

// ---- input ----

bool pressable(Object* object)
{
    // Both the hit test and GM_GOACTIVE ask this, so activation does not rely on an earlier hit
    // test.
    const Gadget* gadget = gadgetOf(object);
    return gadget && !(gadget->Flags & GFLG_DISABLED) && !isReadOnly(object);
}

bool inside(const Gadget& gadget, MousePoint mouse)
{
    // The mouse position is relative to the gadget's corner, and the far edges are outside: a
    // width of 20 accepts 0 to 19.
    return mouse.X >= 0 && mouse.Y >= 0 && mouse.X < gadget.Width && mouse.Y < gadget.Height;
}

// Shows the button pressed or not, drawn again at once where it is shown.
void press(ButtonState& state, Object* object, GadgetInfo* info, bool pressed)
{
    Gadget* gadget = gadgetOf(object);
    // The flag is updated even where nothing can be drawn, so a later render shows the right
    // state. Drawing only on a change keeps a stream of mouse moves over the button from
    // repainting it each time.
    const bool was = (gadget->Flags & GFLG_SELECTED) != 0;
    gadget->Flags = static_cast<uint16_t>(pressed ? gadget->Flags | GFLG_SELECTED : gadget->Flags & ~GFLG_SELECTED);
    display::RastPort* rastPort = drawingRastPort(info);
    if (was != pressed && rastPort)
        render(state, object, *rastPort, info);
}

uintptr_t handleInput(ButtonState& state, Object* object, const gpInput& message)
{
    const InputEvent* event = message.gpi_IEvent;
    const Gadget& gadget = *gadgetOf(object);
    const bool over = inside(gadget, message.gpi_Mouse);
    // Anything but a mouse event leaves the button as it is and still active.
    if (!event || event->ie_Class != IECLASS_RAWMOUSE)
        return GMR_MEACTIVE;
    switch (event->ie_Code) {
    case SELECTUP:
        // The button comes up before the outcome is decided. Released outside, it ends with
        // GMR_NOREUSE alone; released inside, GMR_VERIFY is added, which reports the press as
        // completed.
        press(state, object, message.gpi_GInfo, false);
        if (!over)
            return GMR_NOREUSE;
        if (message.gpi_Termination)
            *message.gpi_Termination = 0;
        return GMR_NOREUSE | GMR_VERIFY;
    case MENUDOWN:
        // The menu button cancels the press without GMR_VERIFY, and GMR_REUSE lets the same event
        // be used again for the menu.
        press(state, object, message.gpi_GInfo, false);
        return GMR_REUSE;
    default:
        // Other mouse events make the look follow the pointer: sliding off raises the button,
        // sliding back presses it again, and it stays active throughout.
        press(state, object, message.gpi_GInfo, over);
        return GMR_MEACTIVE;
    }
}

uintptr_t dispatchButton(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<ButtonState>(ATTRIBUTES, cls, object, message)) {
        // A non-zero result of OM_SET means a visible change, and the message's GadgetInfo tells
        // showChange where the gadget is displayed.
        if (message->MethodID == OM_SET && *result)
            showChange(static_cast<opSet*>(message)->ops_GInfo, object);
        return *result;
    }
    ButtonState& state = detail::levelState<ButtonState>(cls, object);
    switch (message->MethodID) {
    case GM_DOMAIN: {
        auto* domain = static_cast<gpDomain*>(message);
        answerDomain(domain->gpd_Domain, domain->gpd_Which, limitsOf(state, domain->gpd_GInfo));
        return 1;
    }
    case GM_RENDER: {
        auto* render_ = static_cast<gpRender*>(message);
        if (render_->gpr_RPort)
            render(state, object, *render_->gpr_RPort, render_->gpr_GInfo);
        return 0;
    }
    case GM_HITTEST:
        // The position in the message is not looked at: any point asked about counts as a hit
        // while the button can be pressed.
        return pressable(object) ? GMR_GADGETHIT : 0;
    case GM_GOACTIVE: {
        auto* input = static_cast<gpInput*>(message);
        if (!pressable(object))
            return GMR_NOREUSE;
        press(state, object, input->gpi_GInfo, true);
        return GMR_MEACTIVE;
    }
    case GM_HANDLEINPUT:
        return handleInput(state, object, *static_cast<gpInput*>(message));
    case GM_GOINACTIVE:
        // Raises a button that is deactivated while still down. After a normal release the flag is
        // already clear, so press draws nothing.
        press(state, object, static_cast<gpGoInactive*>(message)->gpgi_GInfo, false);
        return 0;
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

const detail::BuiltinClass& detail::buttonGadgetClassInfo() noexcept
{
    // The size given here is that of the state which levelState finds in each button.
    static const BuiltinClass s_info{BUTTON_CLASS_NAME, "gadgetclass", sizeof(ButtonState), dispatchButton};
    return s_info;
}

} // namespace ui
