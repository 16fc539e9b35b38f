#pragma once

// The methods objects understand and their messages. Every message starts with its method;
// a dispatcher tells the message's kind from it.

#include "platform/Tags.h"

#include <cstdint>

namespace display {
struct RastPort;
}

namespace ui {

struct Object;
struct Screen;
struct Window;
struct Requester;
struct InputEvent;
struct DrawInfo;

using RastPort = display::RastPort;

// Methods of every object.
constexpr uint32_t OM_NEW = 0x101;
constexpr uint32_t OM_DISPOSE = 0x102;
constexpr uint32_t OM_SET = 0x103;
constexpr uint32_t OM_GET = 0x104;
constexpr uint32_t OM_NOTIFY = 0x107;
constexpr uint32_t OM_UPDATE = 0x108;
constexpr uint32_t OM_REMMEMBER = 0x10A;

// Methods of gadgets.
constexpr uint32_t GM_HITTEST = 0;
constexpr uint32_t GM_RENDER = 1;
constexpr uint32_t GM_GOACTIVE = 2;
constexpr uint32_t GM_HANDLEINPUT = 3;
constexpr uint32_t GM_GOINACTIVE = 4;
constexpr uint32_t GM_LAYOUT = 6; // the gadget's box was set; it places what it holds
constexpr uint32_t GM_DOMAIN = 7; // the size the gadget asks for; non-zero when it answers
// The layer's own: the wheel turned over the gadget while no gadget is active (a gpInput with
// the wheel's event); non-zero when the gadget took it.
constexpr uint32_t GM_SCROLLWHEEL = 0x0FFF0001;

// Methods of images.
constexpr uint32_t IM_DRAW = 0x202;

// Results of GM_HITTEST.
constexpr uintptr_t GMR_GADGETHIT = 4;
// Results of GM_GOACTIVE and GM_HANDLEINPUT: stay active, or end (REUSE hands the event on,
// VERIFY reports a release with the termination code).
constexpr uintptr_t GMR_MEACTIVE = 0;
constexpr uintptr_t GMR_NOREUSE = 2;
constexpr uintptr_t GMR_REUSE = 4;
constexpr uintptr_t GMR_VERIFY = 8;

// Modes of GM_RENDER.
constexpr int32_t GREDRAW_REDRAW = 1;
constexpr int32_t GREDRAW_UPDATE = 2;

// OM_NOTIFY and OM_UPDATE while the user is still busy (more will follow).
constexpr uint32_t OPUF_INTERIM = 1;

struct IBox {
    int16_t Left;
    int16_t Top;
    int16_t Width;
    int16_t Height;
};

// Where a gadget is shown while it handles a method: filled by the layer.
struct GadgetInfo {
    Screen* gi_Screen;
    Window* gi_Window;
    Requester* gi_Requester;
    RastPort* gi_RastPort;
    IBox gi_Domain;
    DrawInfo* gi_DrInfo;
};

struct Msg {
    uint32_t MethodID;
};

// OM_NEW and OM_SET.
struct opSet : Msg {
    const TagItem* ops_AttrList;
    GadgetInfo* ops_GInfo;
};

// OM_GET: the value goes to *opg_Storage; the result is non-zero when the attribute is known.
struct opGet : Msg {
    uint32_t opg_AttrID;
    uintptr_t* opg_Storage;
};

// OM_NOTIFY and OM_UPDATE.
struct opUpdate : Msg {
    const TagItem* opu_AttrList;
    GadgetInfo* opu_GInfo;
    uint32_t opu_Flags;
};

// OM_REMMEMBER: a member left its container on its own.
struct opMember : Msg {
    Object* opam_Object;
};

struct MousePoint {
    int16_t X;
    int16_t Y;
};

// GM_HITTEST.
struct gpHitTest : Msg {
    GadgetInfo* gpht_GInfo;
    MousePoint gpht_Mouse;
};

// GM_RENDER.
struct gpRender : Msg {
    GadgetInfo* gpr_GInfo;
    RastPort* gpr_RPort;
    int32_t gpr_Redraw;
};

// GM_GOACTIVE and GM_HANDLEINPUT; the mouse is relative to the gadget's top left corner.
struct gpInput : Msg {
    GadgetInfo* gpi_GInfo;
    InputEvent* gpi_IEvent;
    int32_t* gpi_Termination;
    MousePoint gpi_Mouse;
};

// GM_GOINACTIVE.
struct gpGoInactive : Msg {
    GadgetInfo* gpgi_GInfo;
    uint32_t gpgi_Abort;
};

// GM_LAYOUT: gpl_Initial is non-zero the first time, when the window opens.
struct gpLayout : Msg {
    GadgetInfo* gpl_GInfo;
    uint32_t gpl_Initial;
};

// GM_DOMAIN: which size gpd_Domain gets (left and top 0).
constexpr uint32_t GDOMAIN_MINIMUM = 0;
constexpr uint32_t GDOMAIN_NOMINAL = 1;
constexpr uint32_t GDOMAIN_MAXIMUM = 2;

struct gpDomain : Msg {
    GadgetInfo* gpd_GInfo;
    RastPort* gpd_RPort;
    int32_t gpd_Which;
    IBox gpd_Domain;
    const TagItem* gpd_Attrs;
};

struct ImageSize {
    int16_t Width;
    int16_t Height;
};

// IM_DRAW.
struct impDraw : Msg {
    RastPort* imp_RPort;
    MousePoint imp_Offset;
    uint32_t imp_State;
    DrawInfo* imp_DrInfo;
    ImageSize imp_Dimensions;
};

} // namespace ui
