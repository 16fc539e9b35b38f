/*
 * Handles a gadget whose press opens a list of texts in a separate screen plane and whose release
 * picks one of them. Attribute methods go through the ATTRIBUTES table into a ChooserState;
 * goActive opens the list, handleInput follows the mouse, and pick stores the choice.
 * ChooserState::popUp is the shared sign that the list is open: painting, input and closing test
 * it. The screen refers to the plane inside the PopUp, so closePopUp must take the plane away
 * before that memory goes, also when the gadget is destroyed.
 */
#include "ChooserGadget.h"

#include "ButtonGadget.h"
#include "Domain.h"
#include "GadgetMethods.h"
#include "LabelNodes.h"
#include "Look.h"

#include "platform/display/BitMap.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace ui {
namespace {

constexpr int32_t MARK_ROOM = GLYPH_SIZE + 2 * BUTTON_PADDING_X; // the mark and its separator
constexpr int32_t ENTRY_PADDING_X = 6;
constexpr int32_t ENTRY_PADDING_Y = 2;

// The list while it is shown, in the overlay of the window's screen.
struct PopUp {
    Screen* screen = nullptr;
    std::unique_ptr<display::BitMap> bitMap;
    // Its bitMap points at the one owned above, and left and top are screen coordinates filled in
    // by openPopUp.
    detail::ScreenPlane plane{nullptr, 0, 0, detail::PlaneLevel::Overlay, false, false};
    // The font height plus 4 once opened, so never zero when entryUnder divides by it.
    int32_t rowHeight = 1;
    int32_t hot = -1;    // the entry under the pointer
    bool sticky = false; // released over the gadget: open until the next click
};

struct ChooserState {
    List* labels = nullptr;
    // Kept so that it can be read back; no painting or input here depends on it.
    uintptr_t popUpOption = 1;
    uintptr_t justification = CHJ_LEFT;
    // May lie past the end of the list; readers go through shown().
    uintptr_t selected = 0;
    LookFont font;
    // Set exactly while the list is open.
    std::unique_ptr<PopUp> popUp;

    ~ChooserState();

    // Counted afresh on each call, as the caller may change the list. shown() raises the count to
    // at least 1 before subtracting, so an empty list gives 0 and does not wrap: with 3 entries a
    // selected of 7 gives 2.
    uintptr_t count() const { return countNodes(labels); }
    // The selected entry, within the list.
    uintptr_t shown() const { return std::min(selected, std::max<uintptr_t>(count(), 1) - 1); }
};

// The pointer belongs to the node and lasts as long as its text does. A node without a chooser
// label counts as an empty text, so callers may measure the result unchecked.
const char* textOf(Node* node)
{
    const LabelNode* label = labelNode(node, LabelKind::Chooser);
    return label ? label->text.c_str() : "";
}

const char* shownText(const ChooserState& state)
{
    return textOf(nodeAt(state.labels, static_cast<uint32_t>(state.shown())));
}

// Each row holds a setter, a getter and what a change makes stale. Labels and font change the
// measured size and ask for a new layout; the selection and justification need just a redraw. The
// list is kept as a bare pointer, so it must outlive its use here. A justification above CHJ_RIGHT
// becomes CHJ_LEFT, and GA_DumpText can be read but not set.
const std::array<Attribute<ChooserState>, 6> ATTRIBUTES{{
    {CHOOSER_Labels, [](ChooserState& s, uintptr_t v) { s.labels = reinterpret_cast<List*>(v); },
     [](const ChooserState& s) { return reinterpret_cast<uintptr_t>(s.labels); }, Invalidates::Relayout},
    {CHOOSER_PopUp, [](ChooserState& s, uintptr_t v) { s.popUpOption = v; },
     [](const ChooserState& s) { return s.popUpOption; }, Invalidates::Nothing},
    {CHOOSER_Selected, [](ChooserState& s, uintptr_t v) { s.selected = v; },
     [](const ChooserState& s) { return s.shown(); }, Invalidates::Redraw},
    {CHOOSER_Justification, [](ChooserState& s, uintptr_t v) { s.justification = v <= CHJ_RIGHT ? v : CHJ_LEFT; },
     [](const ChooserState& s) { return s.justification; }, Invalidates::Redraw},
    {GA_TextAttr, [](ChooserState& s, uintptr_t v) { s.font.set(reinterpret_cast<const display::TextAttr*>(v)); },
     [](const ChooserState& s) { return reinterpret_cast<uintptr_t>(s.font.attr()); }, Invalidates::Relayout},
    {GA_DumpText, nullptr, [](const ChooserState& s) { return reinterpret_cast<uintptr_t>(shownText(s)); },
     Invalidates::Nothing},
}};

// Measures the entire list, for the gadget's least width and for the width of the open list.
int32_t widestText(ChooserState& state)
{
    int32_t widest = 0;
    for (Node* node = state.labels ? getHead(state.labels) : nullptr; node; node = getSucc(node)) {
        const char* text = textOf(node);
        widest = std::max(widest, textWidth(state.font.font(), text, static_cast<uint32_t>(std::strlen(text))));
    }
    return widest;
}

// ---- measuring ----

SizeLimits limitsOf(ChooserState& state)
{
    display::TextFont* font = state.font.font();
    const Insets bevel = bevelInsets(BVS_BUTTON);
    // The room is taken for the widest entry and not for the selected one, so a pick never calls
    // for a new layout.
    const Extent least{widestText(state) + 2 * BUTTON_PADDING_X + MARK_ROOM + bevel.left + bevel.right,
                       (font ? font->ySize() : 0) + 2 * BUTTON_PADDING_Y + bevel.top + bevel.bottom};
    return {least, least, {UNLIMITED_SIZE, UNLIMITED_SIZE}};
}

// ---- painting ----

// A triangle pointing down, in the middle of the room at the right.
void drawMark(display::RastPort& rastPort, const Box& room)
{
    // The mark is 9 pixels wide and 5 high. Each row loses a pixel at both ends: 0 to 8, then 1 to
    // 7, down to the single pixel 4. It is drawn in whatever A pen the caller has set.
    const int32_t x = room.left + (room.width - 9) / 2;
    const int32_t y = room.top + (room.height - 5) / 2;
    for (int32_t row = 0; row < 5; ++row) {
        rastPort.move(static_cast<int16_t>(x + row), static_cast<int16_t>(y + row));
        rastPort.draw(static_cast<int16_t>(x + 8 - row), static_cast<int16_t>(y + row));
    }
}

// Gives the left edge for a text of this width. In a box at 10 that is 100 wide, a text of 40
// starts at 10, at 40 centred and at 70 on the right.
int32_t justified(uintptr_t justification, const Box& inner, int32_t width)
{
    switch (justification) {
    case CHJ_CENTER:
        return inner.left + (inner.width - width) / 2;
    case CHJ_RIGHT:
        return inner.left + inner.width - width;
    default:
        return inner.left;
    }
}

void render(ChooserState& state, Object* object, display::RastPort& rastPort, GadgetInfo* info)
{
    const Gadget* gadget = gadgetOf(object);
    const DrawInfo* drawInfo = drawInfoOf(info);
    const Box box{gadget->LeftEdge, gadget->TopEdge, gadget->Width, gadget->Height};
    if (box.width <= 0 || box.height <= 0)
        return;
    // An open list gives the button its pressed look, so opening and closing must each redraw it
    // after popUp has changed.
    const bool open = state.popUp != nullptr;
    fillBox(rastPort, lookPen(drawInfo, open ? FILLPEN : BACKGROUNDPEN), box);
    drawBevel(rastPort, drawInfo, box, BVS_BUTTON, open);
    const Insets bevel = bevelInsets(BVS_BUTTON);
    const Box inner{box.left + bevel.left, box.top + bevel.top, box.width - bevel.left - bevel.right,
                    box.height - bevel.top - bevel.bottom};
    // The inner box is split in two: the mark takes a fixed width at the right and the text gets
    // the rest, less its padding.
    const Box mark{inner.left + inner.width - MARK_ROOM, inner.top, MARK_ROOM, inner.height};
    const Box text{inner.left + BUTTON_PADDING_X, inner.top + BUTTON_PADDING_Y,
                   inner.width - MARK_ROOM - 2 * BUTTON_PADDING_X, inner.height - 2 * BUTTON_PADDING_Y};
    const uint16_t pen = lookPen(drawInfo, open ? FILLTEXTPEN : TEXTPEN);
    // A dark line beside a light one makes the separator look engraved. Both stop 2 pixels short
    // at the top and bottom, and the mark is centred in the room right of them.
    fillBox(rastPort, lookPen(drawInfo, SHADOWPEN), {mark.left, mark.top + 2, 1, mark.height - 4});
    fillBox(rastPort, lookPen(drawInfo, SHINEPEN), {mark.left + 1, mark.top + 2, 1, mark.height - 4});
    // drawMark chooses no pen itself, so this has to come before it.
    rastPort.setAPen(pen);
    drawMark(rastPort, {mark.left + 2, mark.top, mark.width - 2, mark.height});
    display::TextFont* font = state.font.font();
    const char* shown = shownText(state);
    const auto length = static_cast<uint32_t>(std::strlen(shown));
    const int32_t height = font ? font->ySize() : 0;
    drawText(rastPort, font, pen, justified(state.justification, text, textWidth(font, shown, length)),
             text.top + (text.height - height) / 2, shown, length);
    // Ghosting comes last so that it also covers the text and the mark.
    if (gadget->Flags & GFLG_DISABLED)
        ghostBox(rastPort, drawInfo, box);
}

void redraw(ChooserState& state, Object* object, GadgetInfo* info)
{
    if (display::RastPort* rastPort = drawingRastPort(info))
        render(state, object, *rastPort, info);
}

// ---- the pop-up list ----

void drawPopUp(ChooserState& state, const DrawInfo* drawInfo)
{
    // Paints the complete list into its own bitmap, in coordinates that start at the bitmap's
    // corner. state.popUp must be set already.
    PopUp& popUp = *state.popUp;
    display::RastPort rastPort;
    rastPort.bitMap = popUp.bitMap.get();
    const Box all{0, 0, popUp.bitMap->width(), popUp.bitMap->height()};
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), all);
    fillBox(rastPort, lookPen(drawInfo, SHADOWPEN), {0, 0, all.width, 1});
    fillBox(rastPort, lookPen(drawInfo, SHADOWPEN), {0, all.height - 1, all.width, 1});
    fillBox(rastPort, lookPen(drawInfo, SHADOWPEN), {0, 0, 1, all.height});
    fillBox(rastPort, lookPen(drawInfo, SHADOWPEN), {all.width - 1, 0, 1, all.height});
    int32_t index = 0;
    for (Node* node = getHead(state.labels); node; node = getSucc(node), ++index) {
        // The first pixel row is the frame. With rows 18 high, entry 2 starts at 37; entryUnder
        // reverses this sum, so the two must change together.
        const int32_t top = 1 + index * popUp.rowHeight;
        const bool hot = index == popUp.hot;
        if (hot)
            fillBox(rastPort, lookPen(drawInfo, FILLPEN), {1, top, all.width - 2, popUp.rowHeight});
        const char* text = textOf(node);
        drawText(rastPort, state.font.font(), lookPen(drawInfo, hot ? FILLTEXTPEN : TEXTPEN), 1 + ENTRY_PADDING_X,
                 top + ENTRY_PADDING_Y, text, static_cast<uint32_t>(std::strlen(text)));
    }
    // The bitmap is not the screen itself, so the area it covers there has to be reported as
    // changed.
    detail::damageScreen(popUp.screen, popUp.plane.bounds());
}

bool openPopUp(ChooserState& state, Object* object, GadgetInfo* info)
{
    // Until the new PopUp is moved into the state nothing has changed, so a false return leaves
    // the gadget closed as it was.
    Window* window = info ? info->gi_Window : nullptr;
    detail::ScreenState* screen = isOpenWindow(window) ? detail::screenState(window->WScreen) : nullptr;
    const auto count = static_cast<int32_t>(state.count());
    if (!screen || count == 0)
        return false;
    const Gadget* gadget = gadgetOf(object);
    display::TextFont* font = state.font.font();
    auto popUp = std::make_unique<PopUp>();
    popUp->screen = window->WScreen;
    popUp->rowHeight = (font ? font->ySize() : 0) + 2 * ENTRY_PADDING_Y;
    // The selected entry is highlighted before the pointer first moves.
    popUp->hot = static_cast<int32_t>(state.shown());
    // The list is never narrower than the gadget; the extra 2 are the frame's left and right
    // lines.
    const int32_t width = std::max<int32_t>(gadget->Width, widestText(state) + 2 * ENTRY_PADDING_X + 2);
    // Held to the screen's height: 60 rows of 18 would need 1082 pixels, and on a screen 768 high
    // the bitmap gets 768.
    const int32_t height = std::min<int32_t>(count * popUp->rowHeight + 2, window->WScreen->Height);
    popUp->bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
    if (!popUp->bitMap)
        return false;
    // Lets the pen numbers drawn into this bitmap stand for the screen's own colours.
    popUp->bitMap->setColorMap(screen->colorMap.get());
    const int32_t left = window->LeftEdge + gadget->LeftEdge;
    const int32_t below = window->TopEdge + gadget->TopEdge + gadget->Height;
    const int32_t above = window->TopEdge + gadget->TopEdge - height;
    // The inner max keeps the upper limit from dropping under 0, which std::clamp does not allow.
    // On a screen 800 wide, a list of 200 wanted at 700 moves to 600.
    popUp->plane.left = std::clamp(left, 0, std::max(0, window->WScreen->Width - width));
    // Take a gadget at 480, 20 high, on a screen of 600. A list of 120 would end at 620, so it
    // goes above, at 360.
    popUp->plane.top = below + height <= window->WScreen->Height ? below : std::max(0, above);
    popUp->plane.bitMap = popUp->bitMap.get();
    // drawPopUp reads the list from the state, so the move comes first. Moving the pointer leaves
    // the PopUp where it is in memory, so the plane's address stays good for the screen. The plane
    // is added after it has been painted, and the button is redrawn last in its open look.
    state.popUp = std::move(popUp);
    drawPopUp(state, drawInfoOf(info));
    detail::addPlane(window->WScreen, &state.popUp->plane);
    redraw(state, object, info);
    return true;
}

void closePopUp(ChooserState& state, Object* object, GadgetInfo* info)
{
    if (!state.popUp)
        return;
    // Emptying the state first makes the redraw below show the closed look, while the local
    // pointer keeps the plane alive until it has been removed.
    std::unique_ptr<PopUp> popUp = std::move(state.popUp);
    detail::removePlane(popUp->screen, &popUp->plane);
    // The destructor passes no object, since there is nothing left to draw.
    if (object)
        redraw(state, object, info);
}

// Defined here because it needs closePopUp. A gadget destroyed with its list open must not leave
// its plane with the screen.
ChooserState::~ChooserState()
{
    closePopUp(*this, nullptr, nullptr);
}

// The entry of the pop-up under the pointer, -1 when none.
int32_t entryUnder(const ChooserState& state, int32_t x, int32_t y)
{
    // Takes screen coordinates, and needs an open list.
    const PopUp& popUp = *state.popUp;
    const display::Bounds bounds = popUp.plane.bounds();
    if (x <= bounds.minX || x >= bounds.maxX || y <= bounds.minY || y >= bounds.maxY)
        return -1;
    // With the list's top at 100 and rows of 18, y 118 is still entry 0 and y 119 is entry 1.
    const int32_t index = (y - bounds.minY - 1) / popUp.rowHeight;
    return index < static_cast<int32_t>(state.count()) ? index : -1;
}

// ---- input ----

uintptr_t pick(ChooserState& state, Object* object, const gpInput& message, int32_t entry)
{
    // Stored before closing, because closing redraws the button and should already show the new
    // text.
    state.selected = static_cast<uintptr_t>(entry);
    closePopUp(state, object, message.gpi_GInfo);
    if (message.gpi_Termination)
        *message.gpi_Termination = entry;
    return GMR_NOREUSE | GMR_VERIFY;
}

// Serves two ways of picking: press, drag and release on an entry, or click the gadget, then click
// an entry. GMR_MEACTIVE keeps the input coming; the other answers end it.
uintptr_t handleInput(ChooserState& state, Object* object, const gpInput& message)
{
    const InputEvent* event = message.gpi_IEvent;
    if (!state.popUp)
        return GMR_NOREUSE;
    if (!event || event->ie_Class != IECLASS_RAWMOUSE)
        return GMR_MEACTIVE;
    const Gadget& gadget = *gadgetOf(object);
    const Window* window = message.gpi_GInfo ? message.gpi_GInfo->gi_Window : nullptr;
    // The mouse position is relative to the gadget while the list lies in screen coordinates. For
    // a window at 100, a gadget at 20 and a mouse at 5 the sum is 125.
    const int32_t originX = (window ? window->LeftEdge : 0) + gadget.LeftEdge;
    const int32_t originY = (window ? window->TopEdge : 0) + gadget.TopEdge;
    const int32_t entry = entryUnder(state, originX + message.gpi_Mouse.X, originY + message.gpi_Mouse.Y);
    const bool overGadget = message.gpi_Mouse.X >= 0 && message.gpi_Mouse.Y >= 0 &&
                            message.gpi_Mouse.X < gadget.Width && message.gpi_Mouse.Y < gadget.Height;
    switch (event->ie_Code) {
    case SELECTUP:
        if (entry >= 0)
            return pick(state, object, message, entry);
        // The release that ends the opening click lands here and leaves the list open. A second
        // such release closes it.
        if (overGadget && !state.popUp->sticky) {
            state.popUp->sticky = true;
            return GMR_MEACTIVE;
        }
        closePopUp(state, object, message.gpi_GInfo);
        return GMR_NOREUSE;
    case SELECTDOWN:
        // A press on an entry does nothing yet; its release picks.
        if (entry >= 0)
            return GMR_MEACTIVE;
        closePopUp(state, object, message.gpi_GInfo);
        // A press on the gadget is used up, or it would open the list again at once. A press
        // elsewhere is handed on to what lies there.
        return overGadget ? GMR_NOREUSE : GMR_REUSE;
    case MENUDOWN:
        closePopUp(state, object, message.gpi_GInfo);
        return GMR_REUSE;
    default:
        // Painting is saved while the pointer stays on one entry; leaving the list gives -1 and
        // clears the highlight.
        if (entry != state.popUp->hot) {
            state.popUp->hot = entry;
            drawPopUp(state, drawInfoOf(message.gpi_GInfo));
        }
        return GMR_MEACTIVE;
    }
}

// Without a mouse event there is no activation, so the list cannot be opened by other means.
uintptr_t goActive(ChooserState& state, Object* object, const gpInput& message)
{
    const InputEvent* event = message.gpi_IEvent;
    if ((gadgetOf(object)->Flags & GFLG_DISABLED) || isReadOnly(object) || !event ||
        event->ie_Class != IECLASS_RAWMOUSE)
        return GMR_NOREUSE;
    return openPopUp(state, object, message.gpi_GInfo) ? GMR_MEACTIVE : GMR_NOREUSE;
}

uintptr_t dispatchChooser(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<ChooserState>(ATTRIBUTES, cls, object, message)) {
        // For OM_NEW the address is not the new object; the result is.
        Object* made = message->MethodID == OM_NEW ? reinterpret_cast<Object*>(*result) : object;
        // A choice past the end is the last entry; a list detached for a change keeps the choice.
        if (made && (message->MethodID == OM_NEW || message->MethodID == OM_SET) &&
            findTagItem(CHOOSER_Selected, static_cast<opSet*>(message)->ops_AttrList)) {
            // This runs after the attributes have been stored, so the order of labels and
            // selection in the tags does not matter. Selecting 9 among 4 entries stores 3.
            ChooserState& state = detail::levelState<ChooserState>(cls, made);
            state.selected = state.shown();
        }
        if (message->MethodID == OM_SET && *result)
            showChange(static_cast<opSet*>(message)->ops_GInfo, object);
        return *result;
    }
    ChooserState& state = detail::levelState<ChooserState>(cls, object);
    if (uintptr_t answer = 0; answerGadgetMethod(state, object, message, answer))
        return answer;
    switch (message->MethodID) {
    case GM_GOINACTIVE:
        // Ends an open list when the gadget loses the input; after a pick it is already closed and
        // this does nothing.
        closePopUp(state, object, static_cast<gpGoInactive*>(message)->gpgi_GInfo);
        return 0;
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

Node* allocChooserNode(const TagItem* tags)
{
    LabelNode* node = newLabelNode(LabelKind::Chooser);
    if (!node)
        return nullptr;
    // Copying the text may run out of memory. The half-made node is then freed and the caller gets
    // null, not an exception.
    try {
        const uintptr_t text = getTagData(CNA_Text, 0, tags);
        node->text = text ? reinterpret_cast<const char*>(text) : "";
    } catch (const std::bad_alloc&) {
        freeLabelNode(node, LabelKind::Chooser);
        return nullptr;
    }
    return node;
}

void freeChooserNode(Node* node)
{
    freeLabelNode(node, LabelKind::Chooser);
}

IClass* chooserGetClass() noexcept
{
    return findPublicClass(CHOOSER_CLASS_NAME);
}

// Ties the dispatcher to its class name, its superclass and the size of the state kept in each
// object.
const detail::BuiltinClass& detail::chooserGadgetClassInfo() noexcept
{
    static const BuiltinClass s_info{CHOOSER_CLASS_NAME, "gadgetclass", sizeof(ChooserState), dispatchChooser};
    return s_info;
}

} // namespace ui
