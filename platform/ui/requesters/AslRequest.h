#pragma once

// The file and screen-mode requesters: modal windows of the layer, opened by aslRequest and
// closed before it returns. While one is up, its loop is the program's wait (waitDisplayStep),
// so ports, sockets, pipes and timers are served; the end of the program ends it as a cancel.
//
//   auto* request = static_cast<ScreenModeRequester*>(allocAslRequest(ASL_ScreenModeRequest, tags));
//   if (aslRequest(request, moreTags)) { request->sm_DisplayID ... }   // false: cancelled
//   freeAslRequest(request);
//
// The tags of allocAslRequest are kept as the requester's settings; those of aslRequest apply
// to that call only, on top of them. A requester remembers its last choice (fr_Drawer, fr_File;
// sm_DisplayID and the size) and starts the next call there.

#include "platform/Tags.h"

#include <cstdint>

namespace ui {

struct Hook;
struct Screen;
struct Window;

// allocAslRequest's types.
constexpr uint32_t ASL_FileRequest = 0;
constexpr uint32_t ASL_ScreenModeRequest = 2;

// The file requester's tags.
constexpr uint32_t ASLFR_Window = 0x80080002;        // on this window's screen; it sleeps meanwhile
constexpr uint32_t ASLFR_TitleText = 0x80080001;     // the window's title (copied)
constexpr uint32_t ASLFR_InitialFile = 0x80080008;   // copied
constexpr uint32_t ASLFR_InitialDrawer = 0x80080009; // copied; "" the current directory
constexpr uint32_t ASLFR_InitialPattern = 0x8008000A; // copied; "#?" by default
constexpr uint32_t ASLFR_Screen = 0x80080028;        // the screen to open on (no window given)
constexpr uint32_t ASLFR_PrivateIDCMP = 0x8008002A;  // accepted: every requester has its own port
constexpr uint32_t ASLFR_SleepWindow = 0x8008002B;   // the given window sleeps (always so here)
constexpr uint32_t ASLFR_DoSaveMode = 0x8008002C;    // the button says "Save"
constexpr uint32_t ASLFR_DoPatterns = 0x8008002E;    // the pattern field is shown and used
constexpr uint32_t ASLFR_RejectIcons = 0x8008003C;   // names ending in ".info" are hidden
constexpr uint32_t ASLFR_Locale = 0x80080032;        // accepted: the requester's words are English

// The screen-mode requester's tags.
constexpr uint32_t ASLSM_Window = 0x80080002;
constexpr uint32_t ASLSM_TitleText = 0x80080001;
constexpr uint32_t ASLSM_Screen = 0x80080028;
constexpr uint32_t ASLSM_PrivateIDCMP = 0x8008002A;
constexpr uint32_t ASLSM_SleepWindow = 0x8008002B;
constexpr uint32_t ASLSM_InitialDisplayID = 0x80080064;
constexpr uint32_t ASLSM_InitialDisplayWidth = 0x80080065;
constexpr uint32_t ASLSM_InitialDisplayHeight = 0x80080066;
constexpr uint32_t ASLSM_InitialAutoScroll = 0x80080069;
constexpr uint32_t ASLSM_DoWidth = 0x8008006D;       // accepted: the size is the mode's
constexpr uint32_t ASLSM_DoHeight = 0x8008006E;
constexpr uint32_t ASLSM_DoAutoScroll = 0x80080071;  // the autoscroll check box is shown
constexpr uint32_t ASLSM_MinWidth = 0x80080074;      // modes narrower are not offered
constexpr uint32_t ASLSM_MaxWidth = 0x80080075;
constexpr uint32_t ASLSM_MinHeight = 0x80080076;
constexpr uint32_t ASLSM_MaxHeight = 0x80080077;
constexpr uint32_t ASLSM_MinDepth = 0x80080078;      // every mode has depth 24
constexpr uint32_t ASLSM_MaxDepth = 0x80080079;
constexpr uint32_t ASLSM_FilterFunc = 0x8008007A;    // a Hook, below
constexpr uint32_t ASLSM_PopToFront = 0x80080083;    // accepted: the requester is in front
constexpr uint32_t ASLSM_Activate = 0x80080084;      // accepted: the requester is active

struct FileRequester {
    const char* fr_File;    // the file part of the last choice ("" none); valid until the next call
    const char* fr_Drawer;  // its drawer, as typed or reached ("" the current directory)
    const char* fr_Pattern; // the pattern in use
};

// The filter hook of ASLSM_FilterFunc is called once for each mode of the table that passes the
// size limits, as h_Entry(hook, the ScreenModeRequester, (void*)(uintptr_t)displayId); a mode
// is offered when it returns non-zero. Ids go to display::p96GetModeIDAttr and friends.
struct ScreenModeRequester {
    uint32_t sm_DisplayID;     // the chosen mode, display::INVALID_ID until a choice
    uint32_t sm_DisplayWidth;  // its size
    uint32_t sm_DisplayHeight;
    uint16_t sm_DisplayDepth;  // always 24 after a choice
    uint16_t sm_OverscanType;  // 0
    uint16_t sm_AutoScroll;    // the check box: 1 on, 0 off
};

// A requester of the type (ASL_FileRequest: a FileRequester, ASL_ScreenModeRequest: a
// ScreenModeRequester), with the tags as its settings; null for another type or no memory
// (the DOS error is then 103).
void* allocAslRequest(uint32_t type, const TagItem* tags);
// Shows the requester until the user chooses or cancels; true on a choice, which the requester's
// fields then hold. Cancel, the end of the program and a screen that cannot be had return false
// with the fields unchanged and the DOS error 0 (103 on no memory).
bool aslRequest(void* requester, const TagItem* tags);
// Null is ignored.
void freeAslRequest(void* requester);

} // namespace ui
