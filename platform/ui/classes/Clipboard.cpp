#include "Clipboard.h"

#include <utility>

namespace ui {
namespace {

std::string& held()
{
    static std::string s_text;
    return s_text;
}

} // namespace

std::string clipboardText()
{
    return held();
}

void setClipboardText(std::string text)
{
    held() = std::move(text);
}

} // namespace ui
