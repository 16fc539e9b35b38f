/*
 * Shows a program's list of text nodes as rows in a bevelled field with a scroller, and lets the
 * user scroll and select. dispatchBrowser is the entry: attributes are stored first, then
 * resolveAsked settles the requests that need the final list, and input and painting work from the
 * same state. Positions are counted in rows, not nodes, because a wrapped node takes several;
 * rowsOf breaks the text and keeps the result in the node. The geometry is worked out anew from
 * the gadget's box for each operation, so a resize needs no notice, but the top row can be out of
 * range until clampTop corrects it.
 */
#include "ListBrowserGadget.h"

#include "ButtonGadget.h"
#include "Domain.h"
#include "GadgetMethods.h"
#include "LabelNodes.h"
#include "Look.h"

#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
namespace {

constexpr int32_t FIELD_PADDING = 2;
constexpr int32_t SCROLLER_WIDTH = 14;
constexpr int32_t KNOB_MINIMUM = 8;
constexpr int32_t WHEEL_ROWS = 3;
constexpr int32_t MINIMUM_COLUMN_CHARS = 8;

using Rows = std::vector<std::pair<uint32_t, uint32_t>>;

// One gadget's state. labels and columns are the program's own pointers, not copies, and selected
// points into that list, so it has to be cleared before its node goes away. top is the first row
// in view, counted over the rows of the whole list.
struct BrowserState {
    List* labels = nullptr;
    const ColumnInfo* columns = nullptr;
    bool wrapText = false;
    uintptr_t minVisible = 3;
    int32_t top = 0;
    Node* selected = nullptr;
    // Asked for by the program; resolved once the tags are applied, when the list is known.
    std::optional<uintptr_t> makeVisible;
    std::optional<intptr_t> selectAsked;
    LookFont font;
    // Set by goActive and read by handleInput: Knob makes mouse moves scroll, Select makes the
    // release report the node.
    enum class Drag { None, Knob, Select } drag = Drag::None;
    int32_t grab = 0; // where the knob was taken, from its top
    // Holds the text whose address GA_DumpText hands out, which stays good until the next such
    // read rebuilds it.
    std::string dumpText;
};

// The setters just store, as tags may come in any order: an index could arrive before its list.
// MinVisible and the font ask for a new layout because limitsOf depends on them; the others need a
// redraw. The caps on MinVisible and Top keep later 32-bit sums in range.
const std::array<Attribute<BrowserState>, 8> ATTRIBUTES{{
    {LISTBROWSER_Labels,
     [](BrowserState& s, uintptr_t v) {
         s.labels = reinterpret_cast<List*>(v);
         // The old selection points into the previous list.
         s.selected = nullptr;
     },
     [](const BrowserState& s) { return reinterpret_cast<uintptr_t>(s.labels); }, Invalidates::Redraw},
    {LISTBROWSER_ColumnInfo, [](BrowserState& s, uintptr_t v) { s.columns = reinterpret_cast<const ColumnInfo*>(v); },
     [](const BrowserState& s) { return reinterpret_cast<uintptr_t>(s.columns); }, Invalidates::Redraw},
    {LISTBROWSER_WrapText, [](BrowserState& s, uintptr_t v) { s.wrapText = v != 0; },
     [](const BrowserState& s) -> uintptr_t { return s.wrapText; }, Invalidates::Redraw},
    {LISTBROWSER_MinVisible, [](BrowserState& s, uintptr_t v) { s.minVisible = std::min<uintptr_t>(v, 1000); },
     [](const BrowserState& s) { return s.minVisible; }, Invalidates::Relayout},
    {LISTBROWSER_MakeVisible, [](BrowserState& s, uintptr_t v) { s.makeVisible = v; }, nullptr, Invalidates::Redraw},
    {LISTBROWSER_Top, [](BrowserState& s, uintptr_t v) { s.top = static_cast<int32_t>(std::min<uintptr_t>(v, INT32_MAX)); },
     [](const BrowserState& s) { return static_cast<uintptr_t>(s.top); }, Invalidates::Redraw},
    {LISTBROWSER_Selected, [](BrowserState& s, uintptr_t v) { s.selectAsked = static_cast<intptr_t>(v); },
     [](const BrowserState& s) {
         // Looked up at each read, so the index follows nodes added or removed before the selected
         // one; -1 means no selection.
         return static_cast<uintptr_t>(static_cast<intptr_t>(s.selected ? indexOfNode(s.labels, s.selected) : -1));
     },
     Invalidates::Redraw},
    {GA_TextAttr, [](BrowserState& s, uintptr_t v) { s.font.set(reinterpret_cast<const display::TextAttr*>(v)); },
     [](const BrowserState& s) { return reinterpret_cast<uintptr_t>(s.font.attr()); }, Invalidates::Relayout},
}};

// ---- rows ----

// The text broken into rows no wider than width: at the last space that fits, inside a word
// only when the word alone is wider; at least one character a row.
Rows wrapRows(const std::string& text, display::TextFont* font, int32_t width)
{
    // Rows are (offset, length) pairs into text, so they hold only while the text is unchanged.
    // With characters one unit wide and a width of 4, "ab cd" stops before the d, is cut at the
    // space and gives (0, 2) and (3, 2).
    Rows rows;
    size_t start = 0;
    const size_t size = text.size();
    while (true) {
        const size_t lineEnd = std::min(text.find('\n', start), size);
        size_t end = start;
        size_t lastSpace = std::string::npos;
        int32_t used = 0;
        while (end < lineEnd) {
            const int32_t advance = textWidth(font, text.data() + end, 1);
            // The end > start test lets the first character in even when it is too wide; without
            // it a narrow column would never advance.
            if (used + advance > width && end > start)
                break;
            used += advance;
            if (text[end] == ' ')
                lastSpace = end;
            ++end;
        }
        // The rest of the line fits. An empty line still gets a row, so empty text gives one row
        // and a final newline adds an empty one.
        if (end >= lineEnd) {
            rows.emplace_back(start, lineEnd - start);
            if (lineEnd >= size)
                return rows;
            start = lineEnd + 1;
            continue;
        }
        // A space at the very start is no place to cut, since it would make an empty row; the word
        // is then broken at end.
        const size_t cut = lastSpace != std::string::npos && lastSpace > start ? lastSpace : end;
        rows.emplace_back(start, cut - start);
        start = cut;
        // The spaces at the break belong to neither row.
        while (start < lineEnd && text[start] == ' ')
            ++start;
        // The skipped spaces ran up to a newline, which is consumed too; otherwise the next pass
        // would add a blank row for it.
        if (start == lineEnd && lineEnd < size)
            ++start;
        if (start >= size)
            return rows;
    }
}

// The parts of the gadget, in the same coordinates as its LeftEdge and TopEdge. columnWidth is the
// width for wrapping, text.width the one for cutting what is drawn.
struct Geometry {
    Box box;
    Box text;     // where the rows are drawn
    Box scroller; // the scroller's track
    int32_t rowHeight = 1;
    int32_t visibleRows = 0;
    int32_t columnWidth = 0;
};

Geometry geometryOf(BrowserState& state, Object* object)
{
    const Gadget* gadget = gadgetOf(object);
    Geometry g;
    g.box = {gadget->LeftEdge, gadget->TopEdge, gadget->Width, gadget->Height};
    const Insets bevel = bevelInsets(BVS_FIELD);
    const Box inner{g.box.left + bevel.left, g.box.top + bevel.top, g.box.width - bevel.left - bevel.right,
                    g.box.height - bevel.top - bevel.bottom};
    // The scroller takes the right end of the inner box at full height and the padding applies to
    // the text alone: an inner width of 200 leaves 200 - 14 - 4 = 182 for text.
    g.scroller = {inner.left + inner.width - SCROLLER_WIDTH, inner.top, SCROLLER_WIDTH, inner.height};
    g.text = {inner.left + FIELD_PADDING, inner.top + FIELD_PADDING, inner.width - SCROLLER_WIDTH - 2 * FIELD_PADDING,
              inner.height - 2 * FIELD_PADDING};
    display::TextFont* font = state.font.font();
    // At least 1 even without a font, because the height is divided by it here and in nodeAtRow.
    g.rowHeight = std::max(1, font ? static_cast<int32_t>(font->ySize()) : 0);
    // Whole rows only: a height of 50 with rows of 8 shows 6.
    g.visibleRows = std::max(0, g.text.height / g.rowHeight);
    // ci_Width is taken as a percentage of the text box: 60 of a width of 200 wraps at 120. No
    // column, or a width of 0 or less, means 100.
    const int32_t percent = state.columns && state.columns->ci_Width > 0 ? std::min<int32_t>(state.columns->ci_Width, 100) : 100;
    g.columnWidth = std::max(0, g.text.width * percent / 100);
    return g;
}

// The node's rows at the column's width, kept in the node until width or font change.
const Rows& rowsOf(BrowserState& state, LabelNode& node, const Geometry& g)
{
    display::TextFont* font = state.font.font();
    // 0 stands for unwrapped, so that such a node keeps its single row when the gadget is resized.
    const int32_t width = state.wrapText && node.wordWrap && g.columnWidth > 0 ? g.columnWidth : 0;
    // The text is not part of this test: code that changes a node's text must also empty its rows.
    // A computed result has at least one row, so empty means not yet computed.
    if (node.rowsWidth != width || node.rowsFont != font || node.rows.empty()) {
        node.rows = width ? wrapRows(node.text, font, width) : Rows{{0u, static_cast<uint32_t>(node.text.size())}};
        node.rowsWidth = width;
        node.rowsFont = font;
    }
    return node.rows;
}

// Visits the nodes of this class's kind until visit returns false. Other nodes are passed over but
// still counted in index. The successor is read after the visit, so visit must not free the node.
template <typename Visit>
void forEachNode(BrowserState& state, Visit visit)
{
    int32_t index = 0;
    for (Node* node = state.labels ? getHead(state.labels) : nullptr; node; node = getSucc(node), ++index) {
        LabelNode* label = labelNode(node, LabelKind::ListBrowser);
        if (label && !visit(*label, index))
            return;
    }
}

// Walks the whole list; wrapping is done only for nodes whose kept rows no longer match.
int32_t totalRows(BrowserState& state, const Geometry& g)
{
    int32_t total = 0;
    forEachNode(state, [&](LabelNode& node, int32_t) {
        total += static_cast<int32_t>(rowsOf(state, node, g).size());
        return true;
    });
    return total;
}

// The highest top that still fills the view: 20 rows with 6 visible give 14, and 0 when everything
// fits.
int32_t lastTop(BrowserState& state, const Geometry& g)
{
    return std::max(0, totalRows(state, g) - g.visibleRows);
}

void clampTop(BrowserState& state, const Geometry& g)
{
    state.top = std::clamp(state.top, 0, lastTop(state, g));
}

// Scrolls so that the node of that index (the last one past the end) is in view.
void showNode(BrowserState& state, Object* object, uintptr_t wanted)
{
    const Geometry g = geometryOf(state, object);
    int32_t first = -1;
    int32_t count = 0;
    int32_t row = 0;
    // Stops at the wanted node, or leaves the last one's figures when wanted is past the end. A
    // program's -1 becomes a huge unsigned value and so means the last node.
    forEachNode(state, [&](LabelNode& node, int32_t index) {
        const auto rows = static_cast<int32_t>(rowsOf(state, node, g).size());
        first = row;
        count = rows;
        row += rows;
        return static_cast<uintptr_t>(index) < wanted;
    });
    if (first < 0)
        return;
    // Moves as little as needed: with 6 visible rows and top 0, a node on rows 7 and 8 gives top 9
    // - 6 = 3. A node taller than the view is shown from its first row.
    if (first < state.top || count > g.visibleRows)
        state.top = first;
    else if (first + count > state.top + g.visibleRows)
        state.top = first + count - g.visibleRows;
}

// Runs after a whole set of tags has been stored. Each request is cleared once met, so a later set
// does not repeat it.
void resolveAsked(BrowserState& state, Object* object)
{
    if (state.selectAsked) {
        const intptr_t index = *state.selectAsked;
        state.selected = index >= 0 ? nodeAt(state.labels, static_cast<uint32_t>(index)) : nullptr;
        state.selectAsked.reset();
    }
    if (state.makeVisible) {
        showNode(state, object, *state.makeVisible);
        state.makeVisible.reset();
    }
}

// ---- painting ----

// How many characters of the text fit in width.
uint32_t fitting(display::TextFont* font, const char* text, uint32_t length, int32_t width)
{
    // Adds up single characters as wrapRows does, so a wrapped row is cut here only when one
    // character alone is too wide or the column is wider than the box.
    int32_t used = 0;
    for (uint32_t i = 0; i < length; ++i) {
        used += textWidth(font, text + i, 1);
        if (used > width)
            return i;
    }
    return length;
}

struct Knob {
    Box track; // inside the scroller's frame
    Box knob;
};

// Size and place follow the share of rows in view. With a track of 100, 50 rows, 10 visible and
// top 30, the knob is 100 * 10 / 50 = 20 high and starts 80 * 30 / 40 = 60 down. When all rows
// fit, it fills the track and the divisions are skipped.
Knob knobOf(BrowserState& state, const Geometry& g)
{
    Knob k;
    k.track = {g.scroller.left + 1, g.scroller.top + 1, g.scroller.width - 2, g.scroller.height - 2};
    const int32_t total = totalRows(state, g);
    int32_t height = k.track.height;
    int32_t top = k.track.top;
    if (total > g.visibleRows && total > 0) {
        // The minimum keeps the knob large enough to grab in a long list, but never larger than a
        // short track.
        height = std::max(std::min(KNOB_MINIMUM, k.track.height), k.track.height * g.visibleRows / total);
        top += (k.track.height - height) * std::clamp(state.top, 0, total - g.visibleRows) / (total - g.visibleRows);
    }
    k.knob = {k.track.left, top, k.track.width, height};
    return k;
}

void drawScroller(BrowserState& state, display::RastPort& rastPort, const DrawInfo* drawInfo, const Geometry& g)
{
    if (g.scroller.width < 2 || g.scroller.height < 2)
        return;
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), g.scroller);
    drawBevel(rastPort, drawInfo, g.scroller, BVS_THIN, true);
    const Knob k = knobOf(state, g);
    if (k.knob.width <= 0 || k.knob.height <= 0)
        return;
    fillBox(rastPort, lookPen(drawInfo, FILLPEN), k.knob);
    drawBevel(rastPort, drawInfo, k.knob, BVS_THIN, false);
}

// Counts rows from the top of the list, so those above the view are passed without drawing, and
// the walk ends once the view is full.
void drawRows(BrowserState& state, display::RastPort& rastPort, const DrawInfo* drawInfo, const Geometry& g)
{
    display::TextFont* font = state.font.font();
    const int32_t end = state.top + g.visibleRows;
    int32_t row = 0;
    forEachNode(state, [&](LabelNode& node, int32_t) {
        const bool selected = &node == state.selected;
        for (const auto& [start, length] : rowsOf(state, node, g)) {
            if (row >= state.top && row < end) {
                const int32_t y = g.text.top + (row - state.top) * g.rowHeight;
                // Done for each row, so a wrapped node is highlighted throughout. The bar reaches
                // one pixel beyond the text on both sides, inside the padding of 2.
                if (selected)
                    fillBox(rastPort, lookPen(drawInfo, FILLPEN), {g.text.left - 1, y, g.text.width + 2, g.rowHeight});
                const char* text = node.text.data() + start;
                drawText(rastPort, font, lookPen(drawInfo, selected ? FILLTEXTPEN : TEXTPEN), g.text.left, y, text,
                         fitting(font, text, length, g.text.width));
            }
            ++row;
        }
        return row < end;
    });
}

void render(BrowserState& state, Object* object, display::RastPort& rastPort, GadgetInfo* info)
{
    const DrawInfo* drawInfo = drawInfoOf(info);
    Geometry g = geometryOf(state, object);
    if (g.box.width <= 0 || g.box.height <= 0)
        return;
    // The list, the font or the box may have changed since top was set, and the program may have
    // set it as high as INT32_MAX; drawRows adds to it.
    clampTop(state, g);
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), g.box);
    drawBevel(rastPort, drawInfo, g.box, BVS_FIELD, false);
    drawRows(state, rastPort, drawInfo, g);
    drawScroller(state, rastPort, drawInfo, g);
    // Last, so that the ghosting lies over the rows and the scroller.
    if (gadgetOf(object)->Flags & GFLG_DISABLED)
        ghostBox(rastPort, drawInfo, g.box);
}

// Without a RastPort nothing is drawn, but the changed state stays and shows at the next render.
void redraw(BrowserState& state, Object* object, GadgetInfo* info)
{
    if (display::RastPort* rastPort = drawingRastPort(info))
        render(state, object, *rastPort, info);
}

// ---- measuring ----

SizeLimits limitsOf(BrowserState& state)
{
    // Room for 8 characters as wide as "n" and for at least one row, even when minVisible is 0.
    // With 3 rows of 8 the height is 24 plus the padding of 4 and the bevel.
    display::TextFont* font = state.font.font();
    const Insets bevel = bevelInsets(BVS_FIELD);
    const int32_t rowHeight = font ? font->ySize() : 0;
    const Extent least{bevel.left + bevel.right + 2 * FIELD_PADDING + SCROLLER_WIDTH +
                           MINIMUM_COLUMN_CHARS * textWidth(font, "n", 1),
                       bevel.top + bevel.bottom + 2 * FIELD_PADDING +
                           static_cast<int32_t>(std::max<uintptr_t>(state.minVisible, 1)) * rowHeight};
    return {least, least, {UNLIMITED_SIZE, UNLIMITED_SIZE}};
}

// ---- the list ----

bool holdsNode(BrowserState& state, Node* node)
{
    if (!state.labels || !node)
        return false;
    // The two ends are tried first, which spares a walk through a long list when nodes are added
    // or removed there.
    return node == getHead(state.labels) || node == getTail(state.labels) || indexOfNode(state.labels, node) >= 0;
}

uintptr_t addNode(BrowserState& state, Object* object, const lbAddNode& message)
{
    // A node given as the place to insert must be in this list; null is accepted and passed on to
    // insertNode.
    if (!state.labels || (message.lba_Node && !holdsNode(state, message.lba_Node)))
        return 0;
    Node* node = allocListBrowserNode(1, message.lba_NodeAttrs);
    if (!node)
        return 0;
    insertNode(state.labels, node, message.lba_Node);
    showChange(message.lba_GInfo, object);
    return reinterpret_cast<uintptr_t>(node);
}

uintptr_t remNode(BrowserState& state, Object* object, const lbRemNode& message)
{
    if (!holdsNode(state, message.lbr_Node) || !labelNode(message.lbr_Node, LabelKind::ListBrowser))
        return 0;
    // Cleared before the node is freed, as render and handleInput would otherwise use a dead
    // pointer.
    if (state.selected == message.lbr_Node)
        state.selected = nullptr;
    freeLabelNode(message.lbr_Node, LabelKind::ListBrowser);
    showChange(message.lbr_GInfo, object);
    return 1;
}

// ---- input ----

bool scrollBy(BrowserState& state, Object* object, int32_t rows, GadgetInfo* info)
{
    const Geometry g = geometryOf(state, object);
    const int32_t before = state.top;
    state.top = std::clamp(state.top + rows, 0, lastTop(state, g));
    if (state.top != before)
        redraw(state, object, info);
    return state.top != before;
}

void dragKnob(BrowserState& state, Object* object, int32_t y, GadgetInfo* info)
{
    const Geometry g = geometryOf(state, object);
    const Knob k = knobOf(state, g);
    // The reverse of knobOf. When the knob fills the track there is no room to move, and the
    // division below would be by zero.
    const int32_t room = k.track.height - k.knob.height;
    if (room <= 0)
        return;
    const int32_t wanted = (y - state.grab - k.track.top) * lastTop(state, g);
    // Half of room is added to round to the nearest row. With room 80, last top 40 and the knob 60
    // down, (2400 + 40) / 80 gives 30. Positions beyond the track are clamped to the ends.
    const int32_t top = std::clamp((wanted + room / 2) / room, 0, lastTop(state, g));
    if (top != state.top) {
        state.top = top;
        redraw(state, object, info);
    }
}

// The node whose row is at the window's y, or null.
Node* nodeAtRow(BrowserState& state, Object* object, int32_t y)
{
    const Geometry g = geometryOf(state, object);
    // Needed before the division, which rounds towards zero: a point just above the text would
    // otherwise hit the first row.
    if (y < g.text.top)
        return nullptr;
    const int32_t wanted = state.top + (y - g.text.top) / g.rowHeight;
    // Leaves out the strip below the last whole row.
    if (wanted >= state.top + g.visibleRows)
        return nullptr;
    Node* found = nullptr;
    int32_t row = 0;
    forEachNode(state, [&](LabelNode& node, int32_t) {
        // row is the end of this node's rows. With nodes of 2 and 3 rows, wanted 3 is not below 2
        // but is below 5, so the second is found. Below the last node the result stays null.
        row += static_cast<int32_t>(rowsOf(state, node, g).size());
        if (wanted < row)
            found = &node;
        return !found;
    });
    return found;
}

bool inside(const Box& box, int32_t x, int32_t y)
{
    // The right and bottom edges are outside, so adjoining boxes share no point.
    return x >= box.left && y >= box.top && x < box.left + box.width && y < box.top + box.height;
}

uintptr_t goActive(BrowserState& state, Object* object, const gpInput& message)
{
    const Gadget* gadget = gadgetOf(object);
    const InputEvent* event = message.gpi_IEvent;
    // An activation without a mouse event, such as one by the program, is refused, as there is no
    // position to act on.
    if ((gadget->Flags & GFLG_DISABLED) || !event || event->ie_Class != IECLASS_RAWMOUSE)
        return GMR_NOREUSE;
    // The mouse position is relative to the gadget, while the geometry includes its edges.
    const int32_t x = gadget->LeftEdge + message.gpi_Mouse.X;
    const int32_t y = gadget->TopEdge + message.gpi_Mouse.Y;
    const Geometry g = geometryOf(state, object);
    if (inside(g.scroller, x, y)) {
        const Knob k = knobOf(state, g);
        // A press beside the knob moves one view of rows, at least one, and ends at once; a press
        // on it starts a drag.
        if (y < k.knob.top)
            scrollBy(state, object, -std::max(1, g.visibleRows), message.gpi_GInfo);
        else if (y >= k.knob.top + k.knob.height)
            scrollBy(state, object, std::max(1, g.visibleRows), message.gpi_GInfo);
        else {
            state.drag = BrowserState::Drag::Knob;
            state.grab = y - k.knob.top;
            return GMR_MEACTIVE;
        }
        return GMR_NOREUSE;
    }
    // Tested after the scroller, so a read-only list can still be scrolled.
    if (isReadOnly(object))
        return GMR_NOREUSE;
    Node* node = nodeAtRow(state, object, y);
    if (!node)
        return GMR_NOREUSE;
    // The selection changes at the press; handleInput reports it at the release.
    state.selected = node;
    state.drag = BrowserState::Drag::Select;
    redraw(state, object, message.gpi_GInfo);
    return GMR_MEACTIVE;
}

uintptr_t handleInput(BrowserState& state, Object* object, const gpInput& message)
{
    const InputEvent* event = message.gpi_IEvent;
    const Gadget* gadget = gadgetOf(object);
    if (!event)
        return GMR_MEACTIVE;
    if (event->ie_Class == IECLASS_MOUSEWHEEL) {
        scrollBy(state, object, WHEEL_ROWS * event->ie_y, message.gpi_GInfo);
        return GMR_MEACTIVE;
    }
    if (event->ie_Class != IECLASS_RAWMOUSE)
        return GMR_MEACTIVE;
    const int32_t y = gadget->TopEdge + message.gpi_Mouse.Y;
    switch (event->ie_Code) {
    case SELECTUP: {
        // The selected node is tested again because LBM_REMNODE may have removed it while the
        // button was down. Releasing outside the gadget gives no report, but the selection stays.
        const bool reports = state.drag == BrowserState::Drag::Select && state.selected &&
                             inside({0, 0, gadget->Width, gadget->Height}, message.gpi_Mouse.X, message.gpi_Mouse.Y);
        state.drag = BrowserState::Drag::None;
        if (!reports)
            return GMR_NOREUSE;
        // The node's index becomes the code that goes with GMR_VERIFY.
        if (message.gpi_Termination)
            *message.gpi_Termination = indexOfNode(state.labels, state.selected);
        return GMR_NOREUSE | GMR_VERIFY;
    }
    case MENUDOWN:
        state.drag = BrowserState::Drag::None;
        // Ends the activity and lets the menu press be used again outside the gadget.
        return GMR_REUSE;
    case IECODE_NOBUTTON:
        // Only the knob follows the mouse; a selection stays on the node that was pressed.
        if (state.drag == BrowserState::Drag::Knob)
            dragKnob(state, object, y, message.gpi_GInfo);
        return GMR_MEACTIVE;
    default:
        return GMR_MEACTIVE;
    }
}

// The attributes the list and the box decide, and the dump's text.
bool readComputed(BrowserState& state, Object* object, const opGet& get)
{
    const Geometry g = geometryOf(state, object);
    switch (get.opg_AttrID) {
    case LISTBROWSER_TotalNodes:
        *get.opg_Storage = countNodes(state.labels);
        return true;
    case LISTBROWSER_TotalRows:
        *get.opg_Storage = static_cast<uintptr_t>(totalRows(state, g));
        return true;
    case LISTBROWSER_VisibleRows:
        *get.opg_Storage = static_cast<uintptr_t>(g.visibleRows);
        return true;
    case GA_DumpText: {
        // Gives the rows that painting would show, though in full length where drawRows cuts them
        // to the box.
        clampTop(state, g);
        state.dumpText.clear();
        int32_t row = 0;
        forEachNode(state, [&](LabelNode& node, int32_t) {
            for (const auto& [start, length] : rowsOf(state, node, g)) {
                if (row >= state.top && row < state.top + g.visibleRows) {
                    if (!state.dumpText.empty())
                        state.dumpText += '|';
                    state.dumpText.append(node.text, start, length);
                }
                ++row;
            }
            return row < state.top + g.visibleRows;
        });
        *get.opg_Storage = reinterpret_cast<uintptr_t>(state.dumpText.c_str());
        return true;
    }
    default:
        return false;
    }
}

uintptr_t dispatchBrowser(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    // Comes first because these values are computed and have no entry in ATTRIBUTES; any other
    // OM_GET goes on to the next step.
    if (message->MethodID == OM_GET &&
        readComputed(detail::levelState<BrowserState>(cls, object), object, *static_cast<opGet*>(message)))
        return 1;
    if (auto result = detail::dispatchObjectMethod<BrowserState>(ATTRIBUTES, cls, object, message)) {
        // For OM_NEW the address is not the new object, which is found in the result and is null
        // on failure.
        Object* made = message->MethodID == OM_NEW ? reinterpret_cast<Object*>(*result) : object;
        // The stored requests are settled before showChange, so that what is shown has the new
        // selection and top row.
        if (made && (message->MethodID == OM_NEW || message->MethodID == OM_SET || message->MethodID == OM_UPDATE))
            resolveAsked(detail::levelState<BrowserState>(cls, made), made);
        if (message->MethodID == OM_SET && *result)
            showChange(static_cast<opSet*>(message)->ops_GInfo, object);
        return *result;
    }
    // Fetched after the object methods, since OM_NEW comes without an instance to read.
    BrowserState& state = detail::levelState<BrowserState>(cls, object);
    if (uintptr_t answer = 0; answerGadgetMethod(state, object, message, answer))
        return answer;
    switch (message->MethodID) {
    case LBM_ADDNODE:
        return addNode(state, object, *static_cast<lbAddNode*>(message));
    case LBM_REMNODE:
        return remNode(state, object, *static_cast<lbRemNode*>(message));
    case GM_GOINACTIVE:
        // Ends a drag also when the gadget is deactivated without a button release.
        state.drag = BrowserState::Drag::None;
        return 0;
    case GM_SCROLLWHEEL: {
        auto* input = static_cast<gpInput*>(message);
        if (!input->gpi_IEvent || (gadgetOf(object)->Flags & GFLG_DISABLED))
            return 0;
        scrollBy(state, object, WHEEL_ROWS * input->gpi_IEvent->ie_y, input->gpi_GInfo);
        // Answers 1 even when the list is already at its end and did not move.
        return 1;
    }
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

Node* allocListBrowserNode(uint16_t, const TagItem* tags)
{
    LabelNode* node = newLabelNode(LabelKind::ListBrowser);
    if (!node)
        return nullptr;
    // One column: whatever LBNA_Column says, the LBNCA_ tags describe it.
    try {
        // The text is copied, so the caller's string may go afterwards; null gives an empty text.
        // Other tags are skipped, and of a repeated tag the last one counts.
        const TagItem* cursor = tags;
        while (const TagItem* item = nextTagItem(&cursor)) {
            if (item->ti_Tag == LBNCA_Text)
                node->text = item->ti_Data ? reinterpret_cast<const char*>(item->ti_Data) : "";
            else if (item->ti_Tag == LBNCA_WordWrap)
                node->wordWrap = item->ti_Data != 0;
        }
    } catch (const std::bad_alloc&) {
        // Copying the text can run out of memory; the unfinished node is freed and the caller gets
        // null, not an exception.
        freeLabelNode(node, LabelKind::ListBrowser);
        return nullptr;
    }
    return node;
}

void freeListBrowserNode(Node* node)
{
    freeLabelNode(node, LabelKind::ListBrowser);
}

void freeListBrowserList(List* list)
{
    freeLabelList(list, LabelKind::ListBrowser);
}

const char* listBrowserNodeText(const Node* node)
{
    // A node of another kind gives null. The pointer returned belongs to the node and ends with
    // it.
    const LabelNode* label = labelNode(node, LabelKind::ListBrowser);
    return label ? label->text.c_str() : nullptr;
}

IClass* listBrowserGetClass() noexcept
{
    return findPublicClass(LISTBROWSER_CLASS_NAME);
}

const detail::BuiltinClass& detail::listBrowserGadgetClassInfo() noexcept
{
    // Built on the first call and kept from then on, so the reference returned stays valid. The
    // size given is what levelState needs in each object.
    static const BuiltinClass s_info{LISTBROWSER_CLASS_NAME, "gadgetclass", sizeof(BrowserState), dispatchBrowser};
    return s_info;
}

} // namespace ui
