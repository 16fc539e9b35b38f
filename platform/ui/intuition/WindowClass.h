#pragma once

// "window.class": an object that stands for a window while it is open and closed. Its WA_ tags
// describe the window, WINDOW_Layout its root gadget (owned: disposed with the object), and its
// methods open it, close it and hand its input to the program one result at a time.

#include "platform/ui/boopsi/Messages.h"

#include <cstdint>

namespace ui {

struct IClass;

constexpr const char* WINDOW_CLASS_NAME = "window.class";

// Attributes (besides the WA_ tags of Window.h, kept and passed to the open window).
constexpr uint32_t WINDOW_Window = 0x85025001;        // get: the open Window, null while closed
constexpr uint32_t WINDOW_MenuStrip = 0x85025004;     // a Menu strip the open window shows; null: none
constexpr uint32_t WINDOW_Layout = 0x85025005;        // the root gadget, owned
constexpr uint32_t WINDOW_UserData = 0x85025006;
constexpr uint32_t WINDOW_SharedPort = 0x85025007;    // the port of the window's messages
constexpr uint32_t WINDOW_FrontBack = 0x85025009;     // WT_FRONT or WT_BACK
constexpr uint32_t WINDOW_Position = 0x8502500E;      // WPOS_
constexpr uint32_t WINDOW_IDCMPHook = 0x8502500F;     // called with (hook, window object, IntuiMessage)
constexpr uint32_t WINDOW_IDCMPHookBits = 0x85025010; // the classes the hook is called for
constexpr uint32_t WINDOW_GadgetHelp = 0x85025016;

// WINDOW_FrontBack
constexpr uintptr_t WT_BACK = 0;
constexpr uintptr_t WT_FRONT = 1;
// WINDOW_Position
constexpr uintptr_t WPOS_CENTERSCREEN = 1;
constexpr uintptr_t WPOS_CENTERMOUSE = 2;
constexpr uintptr_t WPOS_TOPLEFT = 3;

// Methods. WM_OPEN returns the Window (null: it did not open); WM_CLOSE returns non-zero when
// the window was open; WM_HANDLEINPUT returns the next result, class << 16 | code, WMHI_LASTMSG
// when no message is left.
constexpr uint32_t WM_HANDLEINPUT = 0x570001;
constexpr uint32_t WM_OPEN = 0x570002;
constexpr uint32_t WM_CLOSE = 0x570003;

struct wmHandle : Msg {
    int16_t* wmh_Code; // a key's code for the key classes; may be null
};

// Results of WM_HANDLEINPUT.
constexpr uint32_t WMHI_LASTMSG = 0;
constexpr uint32_t WMHI_CLASSMASK = 0xFFFF0000;
constexpr uint32_t WMHI_GADGETMASK = 0x0000FFFF;
constexpr uint32_t WMHI_CLOSEWINDOW = 0x10000;
constexpr uint32_t WMHI_GADGETUP = 0x20000;   // code: the gadget's GA_ID
constexpr uint32_t WMHI_INACTIVE = 0x30000;
constexpr uint32_t WMHI_ACTIVE = 0x40000;
constexpr uint32_t WMHI_RAWKEY = 0x50000;
constexpr uint32_t WMHI_MENUPICK = 0x60000;   // code: the menu number
constexpr uint32_t WMHI_GADGETHELP = 0x80000; // code: the id under the pointer (0, 65535: none)
constexpr uint32_t WMHI_MOUSEMOVE = 0xF0000;

// The release of a gadget held by a container (a layout) reaches the window as an IDCMPUPDATE
// holding these two tags and the gadget's GA_ID; WM_HANDLEINPUT returns it as WMHI_GADGETUP.
constexpr uint32_t LAYOUT_RelVerify = 0x85007017;
constexpr uint32_t LAYOUT_RelCode = 0x85007018; // the release's termination code

// The class, public by WINDOW_CLASS_NAME once the layer's classes are made.
IClass* windowClass();

} // namespace ui
