#pragma once

// Public screens: the screens this process opened with a name, on one list. A named screen is
// private (no one can lock it by name) until pubScreenStatus makes it public. Without a name,
// lockPubScreen gives the default public screen "Workbench", opened when first asked for (an
// 800 x 600 window with the game's first four colours and DejaVu Sans 14) and closed again when
// its last lock and window are gone.

#include "platform/ui/boopsi/ExecList.h"

#include <cstdint>

namespace ui {

struct Screen;

constexpr const char* DEFAULT_PUBSCREEN_NAME = "Workbench";

// PubScreenNode::psn_Flags
constexpr uint16_t PSNF_PRIVATE = 0x0001;

struct PubScreenNode {
    Node psn_Node; // ln_Name holds the name
    Screen* psn_Screen;
    uint16_t psn_Flags;
    int16_t psn_VisitorCount; // windows and locks on the screen
};

// The list of PubScreenNodes, valid until unlockPubScreenList; null when refused.
List* lockPubScreenList();
void unlockPubScreenList() noexcept;

// Makes a named screen public (flags 0) or private (PSNF_PRIVATE); 0 for a screen without a name
// or unknown, else 1.
uint32_t pubScreenStatus(Screen* screen, uint16_t flags);

// Locks the public screen of that name (null: the default one, opened when needed) so that it
// stays open; null when there is none or it cannot be opened.
Screen* lockPubScreen(const char* name);
// Gives back a lock: of the screen when one is given, else of the screen of that name.
void unlockPubScreen(const char* name, Screen* screen);

} // namespace ui
