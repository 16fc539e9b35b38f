#pragma once

// "layout.gadget": a row or a column of children (gadgets, nested layouts and images), placed by
// computeLayout in the layout's box, inside its bevel and caption, over its ground: the backfill
// hook, the fill pen and pattern, or else the ground of the layout it is in (BACKGROUND at the
// top). Children follow LAYOUT_AddChild or LAYOUT_AddImage with their CHILD_ tags; the layout
// disposes them with itself unless CHILD_NoDispose. A child it cannot take (itself, one of its
// own layouts, one it already has, no object) is left out.

#include "ComputeLayout.h"

#include "platform/display/Layer.h"

#include <cstdint>

namespace display {
struct RastPort;
class TextFont;
} // namespace display

namespace ui {

struct DrawInfo;
struct IClass;
struct Object;
struct Requester;
struct Screen;
struct Window;

constexpr const char* LAYOUT_CLASS_NAME = "layout.gadget";

constexpr uint32_t LAYOUT_Orientation = 0x85007001;   // LAYOUT_ORIENT_HORIZ (default) or _VERT
constexpr uint32_t LAYOUT_FixedHoriz = 0x85007002;
constexpr uint32_t LAYOUT_FixedVert = 0x85007003;
constexpr uint32_t LAYOUT_HorizAlignment = 0x85007004; // LALIGN_
constexpr uint32_t LAYOUT_VertAlignment = 0x85007005;
constexpr uint32_t LAYOUT_ShrinkWrap = 0x85007006;
constexpr uint32_t LAYOUT_EvenSize = 0x85007007;
constexpr uint32_t LAYOUT_BevelStyle = 0x8500700F;     // BVS_, BVS_NONE by default
constexpr uint32_t LAYOUT_Label = 0x85007010;          // a caption (copied), centred in the top edge
constexpr uint32_t LAYOUT_LabelPlace = 0x85007012;
constexpr uint32_t LAYOUT_RemoveChild = 0x85007013;    // disposed unless it came with CHILD_NoDispose
constexpr uint32_t LAYOUT_AddChild = 0x85007014;
constexpr uint32_t LAYOUT_AddImage = 0x85007015;
constexpr uint32_t LAYOUT_ModifyChild = 0x85007016;    // the CHILD_ tags after it are that child's
constexpr uint32_t LAYOUT_DeferLayout = 0x8500701A;
constexpr uint32_t LAYOUT_FillPen = 0x8500701E;
constexpr uint32_t LAYOUT_FillPattern = 0x8500701F;    // two 16-bit rows: set bits FillPen, clear BACKGROUND
constexpr uint32_t LAYOUT_SpaceInner = 0x85007025;     // on by default
constexpr uint32_t LAYOUT_SpaceOuter = 0x85007026;
constexpr uint32_t LAYOUT_Option = 0x8500702B;       // accepted, without effect

constexpr uint32_t CHILD_MinWidth = 0x85007101;
constexpr uint32_t CHILD_MinHeight = 0x85007102;
constexpr uint32_t CHILD_WeightedWidth = 0x85007105;   // 100 by default; 0: the natural width
constexpr uint32_t CHILD_WeightedHeight = 0x85007106;
constexpr uint32_t CHILD_NominalSize = 0x8500710B;     // its nominal size is its minimum
constexpr uint32_t CHILD_Label = 0x8500710C;           // an image shown left of the child, owned
constexpr uint32_t CHILD_NoDispose = 0x8500710D;

constexpr uint32_t GA_DrawInfo = 0x80030021;
constexpr uint32_t GA_BackFill = 0x8003002C;           // a Hook called as (hook, RastPort, BackFillMessage)

constexpr uintptr_t LAYOUT_ORIENT_HORIZ = 0;
constexpr uintptr_t LAYOUT_ORIENT_VERT = 1;
constexpr uintptr_t LALIGN_LEFT = 0;
constexpr uintptr_t LALIGN_TOP = 0;
constexpr uintptr_t LALIGN_RIGHT = 1;
constexpr uintptr_t LALIGN_BOTTOM = 1;
constexpr uintptr_t LALIGN_CENTER = 2;

// What a backfill hook is asked to fill: the rectangle in the bitmap's coordinates (inclusive)
// of the RastPort it gets, and its top left corner's offset from the layer's origin.
struct BackFillRectangle {
    int16_t MinX;
    int16_t MinY;
    int16_t MaxX;
    int16_t MaxY;
};
struct BackFillMessage {
    display::Layer* Layer;
    BackFillRectangle Bounds;
    int32_t OffsetX;
    int32_t OffsetY;
};

struct LayoutLimits {
    uint16_t MinWidth;
    uint16_t MinHeight;
    uint16_t MaxWidth;
    uint16_t MaxHeight;
};

// The classes the layout gadget's interface hands out: layout.gadget and page.gadget.
IClass* layoutGetClass() noexcept;
IClass* pageGetClass() noexcept;

// The layout's limits, frame included, measured with its children's fonts (font and screen are
// accepted for the caller's sake).
void layoutLimits(Object* layout, LayoutLimits* limits, display::TextFont* font, Screen* screen);
// How a layout laid out again takes its sizes: measured afresh, or as measured since its sizes were
// last forgotten, with the places placementHolds has just found for its children (for a caller
// that has just asked it).
enum class Measures { Afresh, Kept };
// Measures the layout and its children (afresh by default) and places them in its box; with a
// window and refresh it is drawn there again. False when the children do not fit in its box.
bool rethinkLayout(Object* layout, Window* window, Requester* requester, bool refresh,
    Measures measures = Measures::Afresh);
// Whether placing the layout's children again, with the sizes measured so far, would leave each
// child and its label where it is and fitting: then a change inside one of its children moves
// none of them.
bool placementHolds(Object* layout, Window* window);
// Forgets the sizes the layout and the layouts in it have measured.
void flushLayoutDomainCache(Object* layout);
// Forgets the sizes measured by the object, when it is a layout, and by every layout it is in:
// their next measure takes in a change of its size, and leaves the rest of the tree as measured.
void forgetMeasures(Object* object);

// Paints the ground the object stands on in the box: that of the nearest layout it is in that
// has one of its own, else BACKGROUND.
void paintGroundUnder(Object* object, display::RastPort& rastPort, const Box& box, const DrawInfo* drawInfo);

} // namespace ui
