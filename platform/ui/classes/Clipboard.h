#pragma once

// The clipboard the text fields copy to and paste from, as UTF-8 text: the one of the display the
// screens are shown on (the desktop's, or the headless display's own).

#include <string>

namespace ui {

// Empty while no screen is shown.
std::string clipboardText();
// Does nothing while no screen is shown.
void setClipboardText(const std::string& text);

} // namespace ui
