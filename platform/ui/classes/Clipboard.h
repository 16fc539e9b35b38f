#pragma once

// The clipboard the text fields copy to and paste from: UTF-8 text, kept in the process.

#include <string>

namespace ui {

std::string clipboardText();
void setClipboardText(std::string text);

} // namespace ui
