#pragma once

// IntuiMessages: what the input engine posts to a window's port, one per thing that happened,
// when the window's IDCMP set holds its class. The program takes them off the port and replies
// them; a reply frees them. Messages of a closed window or of a disposed gadget that still wait
// in a port are taken off it and freed.

#include "platform/ui/boopsi/MsgPort.h"

#include <cstdint>

namespace ui {

struct Window;

// IntuiMessage::Class, and the bits of a window's IDCMP set.
constexpr uint32_t IDCMP_MOUSEBUTTONS = 0x00000008;
constexpr uint32_t IDCMP_MOUSEMOVE = 0x00000010;      // the pointer moved (WA_ReportMouse)
constexpr uint32_t IDCMP_GADGETDOWN = 0x00000020;
constexpr uint32_t IDCMP_GADGETUP = 0x00000040;       // IAddress: the gadget; Code: its termination
constexpr uint32_t IDCMP_MENUPICK = 0x00000100;
constexpr uint32_t IDCMP_CLOSEWINDOW = 0x00000200;
constexpr uint32_t IDCMP_RAWKEY = 0x00000400;
constexpr uint32_t IDCMP_ACTIVEWINDOW = 0x00040000;
constexpr uint32_t IDCMP_INACTIVEWINDOW = 0x00080000;
constexpr uint32_t IDCMP_IDCMPUPDATE = 0x00800000;    // IAddress: a copy of a gadget's notification tags
constexpr uint32_t IDCMP_GADGETHELP = 0x04000000;     // Code: the id under the pointer, 0 none, 65535 outside

// Codes of IDCMP_GADGETHELP that name no gadget.
constexpr uint16_t GADGETHELP_NONE = 0;
constexpr uint16_t GADGETHELP_OUTSIDE = 65535;

struct IntuiMessage {
    Message ExecMessage;
    uint32_t Class;
    uint16_t Code;
    uint16_t Qualifier;
    void* IAddress;
    int16_t MouseX; // relative to the window's top-left corner
    int16_t MouseY;
    uint32_t Seconds;
    uint32_t Micros;
    Window* IDCMPWindow;
};

} // namespace ui
