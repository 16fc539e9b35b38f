/*
 * Reads and writes the clipboard through the current display backend, converting between the
 * backend's Latin-1 and the callers' UTF-8; without a backend, reading gives an empty string and
 * writing does nothing.
 */
#include "Clipboard.h"

#include "platform/display/DisplayBackend.h"
#include "platform/display/Latin1Text.h"
#include "platform/ui/intuition/DisplayService.h"

namespace ui {

std::string clipboardText()
{
    display::DisplayBackend* backend = detail::displayBackend();
    return backend ? display::utf8FromLatin1(backend->clipboardText()) : std::string();
}

void setClipboardText(const std::string& text)
{
    if (display::DisplayBackend* backend = detail::displayBackend())
        backend->setClipboardText(display::latin1FromUtf8(text));
}

} // namespace ui
