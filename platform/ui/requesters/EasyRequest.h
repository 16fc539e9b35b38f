#pragma once

// The easy requester: a title, a text and a row of buttons. The text is a template filled from
// the arguments (platform::formatString; "\n" breaks lines); the buttons' texts are one text
// with "|" between them. The result is 1, 2, ... for the buttons from the left and 0 for the
// last one (and for the end of the program). With no display to show it on, the title, the text
// and the buttons go to standard error as one line ("Zel: Can't open GUI [Ok]"), and the result
// is 0.

#include "platform/FormatString.h"

#include <cstdint>
#include <vector>

namespace ui {

struct Window;

struct EasyStruct {
    uint32_t es_StructSize;
    uint32_t es_Flags;
    const char* es_Title;        // null: "Request"
    const char* es_TextFormat;
    const char* es_GadgetFormat; // e.g. "Retry|Cancel"; null: "OK"
};

// Shows the requester centred on the window's screen, the window sleeping meanwhile (no window:
// on the default public screen). idcmp is accepted and ignored.
int32_t easyRequestArgs(Window* window, const EasyStruct* easy, uint32_t* idcmp,
                        const std::vector<platform::FormatArgument>& arguments);

} // namespace ui
