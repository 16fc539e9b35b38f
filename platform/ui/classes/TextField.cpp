// The text fields: string.gadget and integer.gadget, one line editor each, drawn in a recessed
// field with the cursor (and the selected text) while active.

#include "Clipboard.h"
#include "Domain.h"
#include "GadgetMethods.h"
#include "IntegerGadget.h"
#include "LineEditor.h"
#include "Look.h"
#include "StringGadget.h"

#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string>

namespace ui {
namespace {

// Space between the bevel and the text; with the field bevel's 2 pixels the text starts 4 pixels
// in.
constexpr int32_t FIELD_PADDING = 2;
// Also kept free when measuring and scrolling, so that the cursor fits behind the last character.
constexpr int32_t CURSOR_WIDTH = 2;

// The state of one field of either class. The editor owns the text; for an integer, number is the
// value and the text is just its editable form, brought back in step by readNumber when the edit
// ends.
struct FieldState {
    LineEditor editor{STRING_MAX_CHARS};
    // Set by STRINGA_Font and not owned: it goes before the LookFont, and the program has to keep
    // it open while the field uses it.
    display::TextFont* givenFont = nullptr;
    LookFont font;
    // Counted in widths of the digit 0, not in pixels.
    uintptr_t minVisible = 10;
    uintptr_t hookType = SHK_CUSTOM;
    uintptr_t option = 0;
    // True from goActive until GM_GOINACTIVE; the cursor and the selection are drawn only in that
    // time.
    bool active = false;
    // integer.gadget only
    bool isInteger = false;
    int32_t number = 0;
    int32_t minimum = INT32_MIN;
    int32_t maximum = INT32_MAX;

    display::TextFont* shownFont() { return givenFont ? givenFont : font.font(); }

    void showNumber() { editor.setText(std::to_string(number)); }

    void setNumber(int32_t value)
    {
        // std::clamp needs its upper bound not below the lower one. With minimum 10 and maximum 5
        // the upper bound becomes 10, so the number is 10 until the limits agree.
        number = std::clamp(value, minimum, std::max(minimum, maximum));
        showNumber();
    }

    // The edited text becomes the number; text that is no number keeps the last one.
    void readNumber()
    {
        const std::string& text = editor.text();
        long long value = 0;
        // Parsing into a long long lets 3000000000 be cut to the maximum instead of failing as too
        // large for 32 bits. The whole text has to be used up, so "12a", "-" or an empty field
        // keep the old number.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc{} && end == text.data() + text.size() && !text.empty())
            number = static_cast<int32_t>(std::clamp<long long>(value, minimum, std::max(minimum, maximum)));
        // Rewrites the text in either case: "007" turns into "7", and rejected text gives way to
        // the number kept.
        showNumber();
    }
};

// A null pointer counts as the empty text, so a program can clear a field with 0.
std::string copied(uintptr_t value)
{
    return value ? reinterpret_cast<const char*>(value) : "";
}

const Attribute<FieldState> BUFFER_POS{
    STRINGA_BufferPos, [](FieldState& s, uintptr_t v) { s.editor.placeCursor(v); },
    [](const FieldState& s) -> uintptr_t { return s.editor.cursor(); }, Invalidates::Redraw};

// The text getters hand out a pointer into the editor's own string; it holds only until the text
// next changes, so a caller that needs it longer has to copy it.
const std::array<Attribute<FieldState>, 8> STRING_ATTRIBUTES{{
    BUFFER_POS,
    {STRINGA_TextVal, [](FieldState& s, uintptr_t v) { s.editor.setText(copied(v)); },
     [](const FieldState& s) { return reinterpret_cast<uintptr_t>(s.editor.text().c_str()); }, Invalidates::Redraw},
    {STRINGA_MaxChars, [](FieldState& s, uintptr_t v) { s.editor.setMaxChars(v); },
     [](const FieldState& s) -> uintptr_t { return s.editor.maxChars(); }, Invalidates::Redraw},
    {STRINGA_Font, [](FieldState& s, uintptr_t v) { s.givenFont = reinterpret_cast<display::TextFont*>(v); },
     [](const FieldState& s) { return reinterpret_cast<uintptr_t>(s.givenFont); }, Invalidates::Relayout},
    {STRINGA_MinVisible, [](FieldState& s, uintptr_t v) { s.minVisible = v; },
     [](const FieldState& s) { return s.minVisible; }, Invalidates::Relayout},
    {STRINGA_HookType,
     [](FieldState& s, uintptr_t v) {
         s.hookType = v;
         // Any hook type other than SHK_IPADDRESS lifts the restriction on characters again.
         s.editor.setAccepts(v == SHK_IPADDRESS ? LineEditor::Accepts::IpAddress : LineEditor::Accepts::Any);
     },
     [](const FieldState& s) { return s.hookType; }, Invalidates::Redraw},
    {STRINGA_Option, [](FieldState& s, uintptr_t v) { s.option = v; }, [](const FieldState& s) { return s.option; },
     Invalidates::Nothing},
    {GA_DumpText, nullptr, [](const FieldState& s) { return reinterpret_cast<uintptr_t>(s.editor.text().c_str()); },
     Invalidates::Nothing},
}};

// Keeps the low 32 bits, so -1 is read correctly whether or not the caller extended its sign to
// the full tag width.
int32_t signedOf(uintptr_t v)
{
    return static_cast<int32_t>(static_cast<intptr_t>(v));
}

// Extends the sign, so a getter returns -1 as all ones and a cast back to a signed type gives -1
// again.
uintptr_t unsignedOf(int32_t v)
{
    return static_cast<uintptr_t>(static_cast<intptr_t>(v));
}

// A new limit is applied to the current number at once: with number 50, maximum 20 makes it 20,
// and raising the maximum to 100 later does not bring the 50 back.
const std::array<Attribute<FieldState>, 8> INTEGER_ATTRIBUTES{{
    BUFFER_POS,
    {INTEGER_Number, [](FieldState& s, uintptr_t v) { s.setNumber(signedOf(v)); },
     [](const FieldState& s) { return unsignedOf(s.number); }, Invalidates::Redraw},
    {INTEGER_Minimum, [](FieldState& s, uintptr_t v) { s.minimum = signedOf(v); s.setNumber(s.number); },
     [](const FieldState& s) { return unsignedOf(s.minimum); }, Invalidates::Redraw},
    {INTEGER_Maximum, [](FieldState& s, uintptr_t v) { s.maximum = signedOf(v); s.setNumber(s.number); },
     [](const FieldState& s) { return unsignedOf(s.maximum); }, Invalidates::Redraw},
    {INTEGER_MaxChars, [](FieldState& s, uintptr_t v) { s.editor.setMaxChars(v); },
     [](const FieldState& s) -> uintptr_t { return s.editor.maxChars(); }, Invalidates::Redraw},
    {INTEGER_MinVisible, [](FieldState& s, uintptr_t v) { s.minVisible = v; },
     [](const FieldState& s) { return s.minVisible; }, Invalidates::Relayout},
    {GA_TextAttr, [](FieldState& s, uintptr_t v) { s.font.set(reinterpret_cast<const display::TextAttr*>(v)); },
     [](const FieldState& s) { return reinterpret_cast<uintptr_t>(s.font.attr()); }, Invalidates::Relayout},
    {GA_DumpText, nullptr, [](const FieldState& s) { return reinterpret_cast<uintptr_t>(s.editor.text().c_str()); },
     Invalidates::Nothing},
}};

// ---- measuring and painting ----

Insets fieldInsets()
{
    const Insets bevel = bevelInsets(BVS_FIELD);
    return {bevel.left + FIELD_PADDING, bevel.top + FIELD_PADDING, bevel.right + FIELD_PADDING,
            bevel.bottom + FIELD_PADDING};
}

SizeLimits limitsOf(FieldState& state)
{
    display::TextFont* font = state.shownFont();
    const Insets in = fieldInsets();
    // Without a font the height is just the insets, 8 pixels; a font 16 high gives 24.
    const int32_t height = (font ? font->ySize() : 0) + in.top + in.bottom;
    // With ten characters and a 0 that is 8 wide: 80 + 2 for the cursor + 8 for the insets = 90.
    // The field may grow wider than this but not higher.
    const int32_t width = static_cast<int32_t>(state.minVisible) * textWidth(font, "0", 1) + CURSOR_WIDTH +
                          in.left + in.right;
    return {{width, height}, {width, height}, {UNLIMITED_SIZE, height}};
}

Box innerOf(const Gadget& gadget)
{
    const Insets in = fieldInsets();
    return {gadget.LeftEdge + in.left, gadget.TopEdge + in.top, gadget.Width - in.left - in.right,
            gadget.Height - in.top - in.bottom};
}

// The index of the first character shown. It is worked out anew from the cursor and the width
// rather than stored, and render and placeAt both use it, so a click is measured against the same
// stretch of text that was drawn.
size_t scrollOf(FieldState& state, const Box& inner)
{
    display::TextFont* font = state.shownFont();
    return state.editor.scrollFor(inner.width - CURSOR_WIDTH, [font](const char* text, size_t count) {
        return textWidth(font, text, static_cast<uint32_t>(count));
    });
}

void render(FieldState& state, Object* object, display::RastPort& rastPort, GadgetInfo* info)
{
    const Gadget* gadget = gadgetOf(object);
    const DrawInfo* drawInfo = drawInfoOf(info);
    const Box box{gadget->LeftEdge, gadget->TopEdge, gadget->Width, gadget->Height};
    // The whole box is cleared first because text is drawn over what is there, and old characters
    // would otherwise show through.
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), box);
    drawBevel(rastPort, drawInfo, box, BVS_FIELD, false);
    const Box inner = innerOf(*gadget);
    display::TextFont* font = state.shownFont();
    const std::string& text = state.editor.text();
    const size_t first = scrollOf(state, inner);
    size_t count = 0;
    // Takes characters from the first one shown until one more would pass the inner width. The
    // growing stretch is measured as a whole, so the count matches the width the font gives for
    // the drawn text.
    while (first + count < text.size() &&
           textWidth(font, text.data() + first, static_cast<uint32_t>(count + 1)) <= inner.width)
        ++count;
    // An inactive field hides its selection even if the editor still has one.
    const bool selected = state.active && state.editor.selected();
    if (selected)
        fillBox(rastPort, lookPen(drawInfo, FILLPEN),
                {inner.left, inner.top, textWidth(font, text.data() + first, static_cast<uint32_t>(count)), inner.height});
    drawText(rastPort, font, lookPen(drawInfo, selected ? FILLTEXTPEN : TEXTPEN), inner.left, inner.top,
             text.data() + first, static_cast<uint32_t>(count));
    if (state.active) {
        const int32_t x = inner.left +
                          textWidth(font, text.data() + first, static_cast<uint32_t>(state.editor.cursor() - first));
        // The cursor is held inside the field: in an inner width of 100 it starts at 98 at the
        // latest, so it cannot be drawn over the bevel.
        fillBox(rastPort, lookPen(drawInfo, FILLPEN), {std::min(x, inner.left + inner.width - CURSOR_WIDTH),
                                                       inner.top, CURSOR_WIDTH, inner.height});
    }
    // Comes last so that the pattern covers the text and the bevel too.
    if (gadget->Flags & GFLG_DISABLED)
        ghostBox(rastPort, drawInfo, box);
}

// Draws nothing when the gadget info yields no RastPort; the state changed before the call is kept
// and shows at the next render.
void redraw(FieldState& state, Object* object, GadgetInfo* info)
{
    if (display::RastPort* rastPort = drawingRastPort(info))
        render(state, object, *rastPort, info);
}

// ---- input ----

bool inside(const Gadget& gadget, MousePoint mouse)
{
    // The mouse position is relative to the gadget, so it is compared with the size alone and not
    // with LeftEdge and TopEdge.
    return mouse.X >= 0 && mouse.Y >= 0 && mouse.X < gadget.Width && mouse.Y < gadget.Height;
}

// The cursor goes before the character under the gadget-relative x.
void placeAt(FieldState& state, const Gadget& gadget, int32_t x)
{
    const Box inner = innerOf(gadget);
    display::TextFont* font = state.shownFont();
    const std::string& text = state.editor.text();
    const size_t first = scrollOf(state, inner);
    // Moves x from the gadget's edge to the start of the text: with insets of 4, a click at 10 is
    // 6 pixels into it.
    const int32_t within = x - (inner.left - gadget.LeftEdge);
    size_t position = first;
    while (position < text.size()) {
        const int32_t before = textWidth(font, text.data() + first, static_cast<uint32_t>(position - first));
        const int32_t after = textWidth(font, text.data() + first, static_cast<uint32_t>(position + 1 - first));
        // The middle of a character decides. For one reaching from 0 to 8, a click at 3 puts the
        // cursor before it and a click at 4 goes on to the next; past the last character the
        // cursor ends behind the text.
        if (within < (before + after) / 2)
            break;
        ++position;
    }
    state.editor.placeCursor(position);
}

bool commandHeld(uint16_t qualifier)
{
    return qualifier & (IEQUALIFIER_CONTROL | IEQUALIFIER_LCOMMAND | IEQUALIFIER_RCOMMAND);
}

// Ctrl+C, Ctrl+X, Ctrl+V; false for any other key.
bool clipboardKey(FieldState& state, const InputEvent& event)
{
    // Key releases are turned away too, or a single Ctrl+V would paste twice.
    if (!commandHeld(event.ie_Qualifier) || (event.ie_Code & IECODE_UP_PREFIX))
        return false;
    // Setting this bit turns 'C' into 'c', so Shift and Caps Lock make no difference.
    switch (event.ie_Latin1 | 0x20) {
    case 'c':
        setClipboardText(state.editor.utf8());
        return true;
    case 'x':
        setClipboardText(state.editor.utf8());
        state.editor.setText("");
        return true;
    case 'v':
        state.editor.insertUtf8(clipboardText());
        return true;
    default:
        return false;
    }
}

// Common end of an edit by key or click. The number is read before the result goes back, so a
// program that answers the gadget-up finds the new value; the code reported is 0.
uintptr_t ended(FieldState& state, const gpInput& message, uintptr_t result)
{
    if (state.isInteger)
        state.readNumber();
    if (message.gpi_Termination)
        *message.gpi_Termination = 0;
    return result;
}

uintptr_t handleInput(FieldState& state, Object* object, const gpInput& message)
{
    const InputEvent* event = message.gpi_IEvent;
    const Gadget& gadget = *gadgetOf(object);
    // Without an event there is nothing to act on, and the field stays active.
    if (!event)
        return GMR_MEACTIVE;
    // The menu button ends the edit even over the field, since only a select press inside it moves
    // the cursor. GMR_REUSE lets the ending click go on to whatever it hit.
    if (event->ie_Class == IECLASS_RAWMOUSE && (event->ie_Code == SELECTDOWN || event->ie_Code == MENUDOWN)) {
        if (event->ie_Code == SELECTDOWN && inside(gadget, message.gpi_Mouse)) {
            placeAt(state, gadget, message.gpi_Mouse.X);
            redraw(state, object, message.gpi_GInfo);
            return GMR_MEACTIVE;
        }
        // A click elsewhere ends the edit: only a number reports it.
        return ended(state, message, state.isInteger ? GMR_REUSE | GMR_VERIFY : GMR_REUSE);
    }
    if (event->ie_Class != IECLASS_RAWKEY)
        return GMR_MEACTIVE;
    // Comes before the editor so that a clipboard shortcut is not also handled there as a key.
    if (clipboardKey(state, *event)) {
        redraw(state, object, message.gpi_GInfo);
        return GMR_MEACTIVE;
    }
    switch (state.editor.key(event->ie_Code, event->ie_Qualifier, event->ie_Latin1)) {
    case LineEditor::Outcome::Commit:
        // The key that ends the edit is used up here, unlike a click elsewhere, and both kinds of
        // field report it.
        return ended(state, message, GMR_NOREUSE | GMR_VERIFY);
    case LineEditor::Outcome::Ignored:
        return GMR_MEACTIVE;
    default:
        redraw(state, object, message.gpi_GInfo);
        return GMR_MEACTIVE;
    }
}

uintptr_t goActive(FieldState& state, Object* object, const gpInput& message)
{
    const Gadget& gadget = *gadgetOf(object);
    // A disabled field refuses activation before any state is touched.
    if (gadget.Flags & GFLG_DISABLED)
        return GMR_NOREUSE;
    // Has to be set before the redraw below, which draws the cursor only in an active field.
    state.active = true;
    state.editor.begin();
    // A click puts the cursor where it hits; the program activating a text field selects the
    // text, so that typing replaces it.
    if (message.gpi_IEvent && message.gpi_IEvent->ie_Class == IECLASS_RAWMOUSE)
        placeAt(state, gadget, message.gpi_Mouse.X);
    else if (state.isInteger)
        state.editor.placeCursor(state.editor.text().size());
    else
        state.editor.selectAll();
    redraw(state, object, message.gpi_GInfo);
    return GMR_MEACTIVE;
}

// Shared by both classes, which differ in their attribute table and the isInteger flag. Creation
// and attributes are handled first, then the common gadget methods; what neither answers reaches
// the switch or the superclass.
uintptr_t dispatchField(IClass* cls, Object* object, Msg* message, std::span<const Attribute<FieldState>> table,
                        bool isInteger)
{
    if (auto result = detail::dispatchObjectMethod<FieldState>(table, cls, object, message)) {
        if (message->MethodID == OM_NEW && *result) {
            FieldState& made = detail::levelState<FieldState>(cls, reinterpret_cast<Object*>(*result));
            made.isInteger = isInteger;
            if (isInteger) {
                made.editor.setAccepts(LineEditor::Accepts::Integer);
                // Puts the number into the text of a new field, so one made without INTEGER_Number
                // shows its default instead of being empty.
                made.setNumber(made.number);
            }
        }
        if (message->MethodID == OM_SET && *result)
            showChange(static_cast<opSet*>(message)->ops_GInfo, object);
        return *result;
    }
    FieldState& state = detail::levelState<FieldState>(cls, object);
    if (uintptr_t answer = 0; answerGadgetMethod(state, object, message, answer))
        return answer;
    switch (message->MethodID) {
    case GM_GOINACTIVE: {
        // Only a number reports an edit that ends by losing activation.
        const bool reports = state.active && state.isInteger;
        // Cleared after reports has taken the old value and before the redraw, which then leaves
        // out the cursor.
        state.active = false;
        // The number may have been read already by ended(); reading the rewritten text again gives
        // the same value.
        if (state.isInteger)
            state.readNumber();
        redraw(state, object, static_cast<gpGoInactive*>(message)->gpgi_GInfo);
        return reports ? GMR_VERIFY : 0;
    }
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

uintptr_t dispatchString(Hook* hook, void* address, void* raw)
{
    return dispatchField(dispatcherClass(hook), static_cast<Object*>(address), static_cast<Msg*>(raw),
                         STRING_ATTRIBUTES, false);
}

uintptr_t dispatchInteger(Hook* hook, void* address, void* raw)
{
    return dispatchField(dispatcherClass(hook), static_cast<Object*>(address), static_cast<Msg*>(raw),
                         INTEGER_ATTRIBUTES, true);
}

} // namespace

const detail::BuiltinClass& detail::stringGadgetClassInfo() noexcept
{
    // Both classes reserve a whole FieldState for each object, so a string field carries the
    // integer members unused.
    static const BuiltinClass s_info{STRING_CLASS_NAME, "gadgetclass", sizeof(FieldState), dispatchString};
    return s_info;
}

const detail::BuiltinClass& detail::integerGadgetClassInfo() noexcept
{
    static const BuiltinClass s_info{INTEGER_CLASS_NAME, "gadgetclass", sizeof(FieldState), dispatchInteger};
    return s_info;
}

} // namespace ui
