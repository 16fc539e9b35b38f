#pragma once

// Windows on a screen. Each has a backing bitmap of its own that its RastPort draws into (every
// window keeps its contents); the screen shows backdrop windows under its bar and the others over
// it, in their order. An ordinary window has a frame: a title bar with the title, a drag bar when
// asked for and a depth gadget, and borders; a borderless one has none. Input reaches the
// window's gadgets and, as IntuiMessages filtered by its IDCMP set, its port.

#include "platform/Tags.h"

#include <cstdint>

namespace display {
struct RastPort;
}

namespace ui {

struct MsgPort;
struct Object;
struct Screen;
struct IBox;
struct GadgetInfo;

struct Window {
    int16_t LeftEdge; // on the screen
    int16_t TopEdge;
    int16_t Width;    // with the frame
    int16_t Height;
    int16_t MouseY;   // the pointer, relative to the window's top-left corner
    int16_t MouseX;
    int16_t MinWidth;
    int16_t MinHeight;
    uint16_t MaxWidth;
    uint16_t MaxHeight;
    uint32_t Flags;
    const char* Title;
    Screen* WScreen;
    display::RastPort* RPort; // the whole window, frame included
    int8_t BorderLeft;
    int8_t BorderTop;
    int8_t BorderRight;
    int8_t BorderBottom;
    MsgPort* UserPort;        // where IntuiMessages go; null: nowhere
    uint32_t IDCMPFlags;
    void* UserData;
};

// Window::Flags
constexpr uint32_t WFLG_DRAGBAR = 0x00000002;
constexpr uint32_t WFLG_DEPTHGADGET = 0x00000004;
constexpr uint32_t WFLG_BACKDROP = 0x00000100;
constexpr uint32_t WFLG_REPORTMOUSE = 0x00000200;
constexpr uint32_t WFLG_BORDERLESS = 0x00000800;
constexpr uint32_t WFLG_ACTIVATE = 0x00001000;
constexpr uint32_t WFLG_WINDOWACTIVE = 0x00002000;
constexpr uint32_t WFLG_NOCAREREFRESH = 0x00020000;
constexpr uint32_t WFLG_HIDDEN = 0x00100000;      // open, out of view
constexpr uint32_t WFLG_BUSY = 0x00200000;        // no gadget or menu input
constexpr uint32_t WFLG_GADGETHELP = 0x00400000;  // IDCMP_GADGETHELP on every pointer move

// Tags of openWindowTagList and setWindowAttrs.
constexpr uint32_t WA_Left = 0x80000064;
constexpr uint32_t WA_Top = 0x80000065;
constexpr uint32_t WA_Width = 0x80000066;
constexpr uint32_t WA_Height = 0x80000067;
constexpr uint32_t WA_IDCMP = 0x8000006A;
constexpr uint32_t WA_Title = 0x8000006E;
constexpr uint32_t WA_MinWidth = 0x80000072;
constexpr uint32_t WA_MinHeight = 0x80000073;
constexpr uint32_t WA_MaxWidth = 0x80000074;   // -1: no limit
constexpr uint32_t WA_MaxHeight = 0x80000075;
constexpr uint32_t WA_InnerWidth = 0x80000076; // the size inside the frame, in place of WA_Width
constexpr uint32_t WA_InnerHeight = 0x80000077;
constexpr uint32_t WA_PubScreen = 0x80000079;  // the screen; null: the default public screen
constexpr uint32_t WA_DragBar = 0x80000082;
constexpr uint32_t WA_DepthGadget = 0x80000083;
constexpr uint32_t WA_Backdrop = 0x80000085;
constexpr uint32_t WA_ReportMouse = 0x80000086;
constexpr uint32_t WA_NoCareRefresh = 0x80000087;
constexpr uint32_t WA_Borderless = 0x80000088;
constexpr uint32_t WA_Activate = 0x80000089;
constexpr uint32_t WA_SmartRefresh = 0x8000008D;
constexpr uint32_t WA_AutoAdjust = 0x80000090;  // moved and shrunk to fit the screen
constexpr uint32_t WA_NewLookMenus = 0x80000093;
constexpr uint32_t WA_Pointer = 0x80000097;     // a pointerclass object; null: the normal pointer
constexpr uint32_t WA_BusyPointer = 0x80000098; // busy: no gadget or menu input, the busy pointer
constexpr uint32_t WA_PointerDelay = 0x80000099; // the busy pointer only after 0.5 s
constexpr uint32_t WA_UserPort = 0x8000009C;    // the port messages go to
constexpr uint32_t WA_Hidden = 0x8000009F;      // out of view, still open
constexpr uint32_t WA_GadgetHelp = 0x800000A2;  // IDCMP_GADGETHELP on every pointer move

// How long a window is busy before its busy pointer shows.
constexpr int BUSY_POINTER_DELAY_MS = 500;

// A window on WA_PubScreen as the tags describe it, shown and (with WA_Activate) active; null
// when the screen is unknown or no memory is left. Its size is at least the minimum and, with
// WA_AutoAdjust, at most the screen's.
Window* openWindowTagList(const TagItem* tags);
// Closes the window: its gadgets leave it, messages of it still queued are freed, and when it
// was the active window the frontmost other one becomes active. Null is ignored.
void closeWindow(Window* window);
// Changes an open window by the tags: WA_Title, WA_Hidden, WA_BusyPointer, WA_PointerDelay,
// WA_Pointer, WA_IDCMP, WA_GadgetHelp, WA_Left, WA_Top, WA_DragBar, WA_ReportMouse; others are
// kept by window.class only.
void setWindowAttrs(Window* window, const TagItem* tags);
// The window becomes the active one (its predecessor hears IDCMP_INACTIVEWINDOW, it
// IDCMP_ACTIVEWINDOW).
void activateWindow(Window* window);
// In front of or behind the other windows of its kind (backdrop or ordinary).
void windowToFront(Window* window);
void windowToBack(Window* window);
// The IDCMP set becomes flags; returns false for an unknown window.
bool modifyIDCMP(Window* window, uint32_t flags);
// The pointer shown while the window is active: a pointerclass object, null the normal one.
void setWindowPointer(Window* window, Object* pointer);
// Whether the address is a window that is open.
bool isOpenWindow(const Window* window) noexcept;
// The active window, null when none.
Window* activeWindow() noexcept;

// Gadgets of a window: added at the end (drawn and hit over those before), or removed (an active
// gadget is made inactive first). The gadgets a gadget holds as members are hit-tested inside it.
void addGadget(Window* window, Object* gadget);
void removeGadget(Window* window, Object* gadget);
// GM_RENDER of the gadget with the window's RastPort; 0 when it is in no open window.
uintptr_t renderGadget(Object* gadget, Window* window, int32_t redraw);
// GM_RENDER of the gadget with the RastPort of the GadgetInfo (a class asking to be drawn).
uintptr_t doRender(Object* gadget, GadgetInfo* info, int32_t redraw);
// The gadget's box in the window's coordinates; false (box untouched) when it is not a gadget.
bool gadgetBox(Object* gadget, Window* window, uint32_t domain, uint32_t flags, IBox* box);
// The gadget becomes the active one, as if clicked, without an event; false when it refuses.
bool activateGadget(Object* gadget, Window* window, void* requester);

} // namespace ui
