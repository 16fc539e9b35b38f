#include "MenuOperation.h"

#include "Menu.h"

#include "platform/ui/boopsi/Classes.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/WindowState.h"

#include <cctype>
#include <cstring>

namespace ui::detail {

namespace {

bool sameKey(char a, uint8_t b) noexcept
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b);
}

} // namespace

bool menusUsable(const WindowState& window) noexcept
{
    return window.menuStrip && !window.isHidden() && !window.isBusy();
}

bool pickCommandKey(WindowState& window, uint8_t letter)
{
    if (!menusUsable(window))
        return false;
    uint16_t menuIndex = 0;
    for (Menu* menu = window.menuStrip; menu; menu = menu->NextMenu, ++menuIndex) {
        if (!(menu->Flags & MENUENABLED))
            continue;
        uint16_t itemIndex = 0;
        for (MenuItem* item = menu->FirstItem; item; item = item->NextItem, ++itemIndex) {
            const uint16_t wanted = COMMSEQ | ITEMENABLED;
            if ((item->Flags & wanted) != wanted || !sameKey(item->Command, letter))
                continue;
            item->NextSelect = MENUNULL;
            postMessage(window, IDCMP_MENUPICK, FULLMENUNUM(menuIndex, itemIndex, NOSUB), nullptr);
            return true;
        }
    }
    return false;
}

bool isTextGadget(const Object* gadget) noexcept
{
    static const char* const textClasses[] = {"strgclass", "string.gadget", "integer.gadget"};
    for (const IClass* cls = gadget ? objectClass(gadget) : nullptr; cls; cls = cls->cl_Super)
        for (const char* name : textClasses)
            if (cls->cl_ID && std::strcmp(cls->cl_ID, name) == 0)
                return true;
    return false;
}

} // namespace ui::detail
