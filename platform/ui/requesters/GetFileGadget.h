#pragma once

// "getfile.gadget": a layout of the chosen file's full name, read-only, and a button that asks
// for the file. The button's release reaches the window as the getfile gadget's own gadget-up
// (its GA_ID); the program then sends GFILE_REQUEST, which runs the file requester on the
// gadget's window with the gadget's pattern and, on a choice, shows and keeps the drawer and file
// joined. The class is public once getFileGadgetClass has been called (as a program opens
// "gadgets/getfile.gadget" before it makes one).

#include "platform/ui/boopsi/Messages.h"

#include <cstdint>

namespace ui {

struct IClass;

constexpr const char* GETFILE_CLASS_NAME = "getfile.gadget";

// Attributes (values of the layer's own).
constexpr uint32_t GETFILE_TitleText = 0x85060001;   // the requester's title (copied)
constexpr uint32_t GETFILE_FullFile = 0x85060004;    // get: the chosen path, "" when none; set: copied
constexpr uint32_t GETFILE_Pattern = 0x85060006;     // kept as given, not copied: the caller keeps it
constexpr uint32_t GETFILE_DoPatterns = 0x85060009;
constexpr uint32_t GETFILE_RejectIcons = 0x8506000A;
constexpr uint32_t GETFILE_DoSaveMode = 0x8506000B;

// Methods: GFILE_REQUEST returns 1 when the user chose a file, 0 when not.
constexpr uint32_t GFILE_REQUEST = 0x620001;

struct gfileRequest : Msg {
    Window* gfile_Window; // the window the requester sleeps; null: the default public screen
};

// The class, made and public by GETFILE_CLASS_NAME from the first call on; null when it cannot
// be made.
IClass* getFileGadgetClass();

} // namespace ui
