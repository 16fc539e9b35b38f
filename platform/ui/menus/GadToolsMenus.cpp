/*
 * Turns a flat array of menu entries into linked titles and items, and gives them positions
 * measured in a screen's font. createMenusA builds the links with raw pointers, while a table
 * keyed by the returned address owns the memory until freeMenus removes the entry. layoutMenusA
 * needs the result of getVisualInfoA and must run before the strip is drawn or hit-tested, because
 * both read the edges and sizes it stores. Labels are kept as pointers, so the caller's strings
 * must outlive the strip.
 */
#include "GadToolsMenus.h"

#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Screen.h"

#include "platform/display/TextFont.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace ui {

// The screen is kept beside its DrawInfo because both are needed to give the DrawInfo back.
struct VisualInfo {
    Screen* screen;
    DrawInfo* drawInfo;
};

namespace {

// An item and the user-data word GadTools keeps right after it.
struct ItemBlock {
    // Must stay the first member: menuItemUserData casts the item's address to the address of the
    // block.
    MenuItem item;
    void* userData;
};

// Owns everything one call made. Each object has its own allocation, so the raw links between them
// stay valid when the vectors grow or the whole struct is moved.
struct Made {
    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<std::unique_ptr<ItemBlock>> items;
};

// What each createMenusA made, by the address it returned.
std::map<const void*, Made>& madeMenus()
{
    static std::map<const void*, Made> made;
    return made;
}

void setError(const TagItem* tags, uint32_t error)
{
    // The tag's data is the address to write to; without the tag it defaults to 0 and nothing is
    // written.
    if (auto* word = reinterpret_cast<uint32_t*>(getTagData(GTMN_SecondaryError, 0, tags)))
        *word = error;
}

bool isBar(const char* label) noexcept
{
    // Compares the pointer and not the text: the bar label is an address of all ones that must not
    // be read.
    return label == NM_BARLABEL;
}

Menu* makeTitle(Made& made, const NewMenu& entry)
{
    auto menu = std::make_unique<Menu>();
    *menu = {};
    menu->MenuName = entry.nm_Label;
    // NM_MENUDISABLED is the same bit as MENUENABLED with the opposite meaning, so it has to be
    // inverted and not copied.
    menu->Flags = (entry.nm_Flags & NM_MENUDISABLED) ? 0 : MENUENABLED;
    made.menus.push_back(std::move(menu));
    return made.menus.back().get();
}

MenuItem* makeItem(Made& made, const NewMenu& entry)
{
    auto block = std::make_unique<ItemBlock>();
    *block = {};
    MenuItem& item = block->item;
    item.NextSelect = MENUNULL;
    item.MutualExclude = entry.nm_MutualExclude;
    block->userData = entry.nm_UserData;
    if (isBar(entry.nm_Label)) {
        // Label stays null here, and that is how layout and drawing recognise a bar.
        item.Flags = 0; // a bar is never picked
    } else {
        item.Label = entry.nm_Label;
        // Only the three check flags pass through from the entry; the enable bit is inverted as
        // for titles. CHECKIT | CHECKED (0x0101) becomes 0x0153 with ITEMTEXT, HIGHCOMP and
        // ITEMENABLED added.
        item.Flags = static_cast<uint16_t>(ITEMTEXT | HIGHCOMP
            | (entry.nm_Flags & (CHECKIT | MENUTOGGLE | CHECKED))
            | ((entry.nm_Flags & NM_ITEMDISABLED) ? 0 : ITEMENABLED));
        // An empty string counts as no command key.
        if (entry.nm_CommKey && entry.nm_CommKey[0]) {
            item.Flags |= COMMSEQ;
            item.Command = entry.nm_CommKey[0];
        }
    }
    made.items.push_back(std::move(block));
    return &made.items.back()->item;
}

// Links the entries; false for an invalid order. trimmed: entries left out past the numbers.
bool build(Made& made, const NewMenu* entries, bool& trimmed, void*& first)
{
    // The last title, the last item under it and the last sub-item under that: the places where
    // the next entry is linked. What was made before a false return stays in made, and the
    // caller's Made frees it.
    Menu* title = nullptr;
    MenuItem* item = nullptr;
    MenuItem* sub = nullptr;
    int titles = 0, items = 0, subs = 0;
    for (const NewMenu* entry = entries; entry->nm_Type != NM_END; ++entry) {
        switch (entry->nm_Type) {
        case NM_TITLE: {
            // The count stays above the limit, so the items and sub-items of a title left out are
            // left out too and do not land under the last title kept.
            if (++titles > MAX_MENUS) {
                trimmed = true;
                continue;
            }
            Menu* made_ = makeTitle(made, *entry);
            if (title)
                title->NextMenu = made_;
            else if (!first)
                first = made_;
            else
                return false; // a title after loose items
            title = made_;
            item = sub = nullptr;
            items = subs = 0;
            break;
        }
        case NM_ITEM: {
            // item still points at the last one kept when item 64 is dropped; the count above
            // MAX_ITEMS keeps the dropped item's sub-items from being linked there.
            if (titles > MAX_MENUS || ++items > MAX_ITEMS) {
                trimmed = true;
                continue;
            }
            MenuItem* made_ = makeItem(made, *entry);
            if (item)
                item->NextItem = made_;
            else if (title)
                title->FirstItem = made_;
            else if (!first)
                first = made_;
            else
                return false;
            item = made_;
            sub = nullptr;
            subs = 0;
            break;
        }
        case NM_SUB: {
            if (!item)
                return false;
            if (titles > MAX_MENUS || items > MAX_ITEMS || ++subs > MAX_SUBS) {
                trimmed = true;
                continue;
            }
            // The first sub-item hangs on the item's SubItem, later ones on the previous
            // sub-item's NextItem.
            MenuItem* made_ = makeItem(made, *entry);
            (sub ? sub->NextItem : item->SubItem) = made_;
            sub = made_;
            break;
        }
        default:
            // The cases match whole values, so a type with the NM_IGNORE bit added, such as 64 +
            // 2, arrives here and is skipped.
            if (!(entry->nm_Type & NM_IGNORE))
                return false;
        }
    }
    return true;
}

int labelWidth(display::TextFont* font, const char* text)
{
    return text && font ? font->textLength(text, static_cast<uint32_t>(std::strlen(text))) : 0;
}

} // namespace

void*& menuItemUserData(MenuItem* item) noexcept
{
    // Valid just for items made by createMenusA, since other items have no such word behind them.
    // The result is a reference, so callers can also store through it.
    return reinterpret_cast<ItemBlock*>(item)->userData;
}

Menu* createMenusA(const NewMenu* newMenus, const TagItem* tags)
{
    // Clears the caller's word first, so that 0 afterwards means there was nothing to report.
    setError(tags, 0);
    if (!detail::enterCall({.name = "createMenusA", .tags = tags, .canFail = true})) {
        setError(tags, GTMENU_NOMEM);
        return nullptr;
    }
    if (!newMenus) {
        setError(tags, GTMENU_INVALID);
        return nullptr;
    }
    Made made;
    bool trimmed = false;
    void* first = nullptr;
    try {
        if (!build(made, newMenus, trimmed, first)) {
            setError(tags, GTMENU_INVALID);
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        setError(tags, GTMENU_NOMEM);
        return nullptr;
    }
    // The array held nothing but its end mark or ignored entries.
    if (!first) {
        setError(tags, GTMENU_INVALID);
        return nullptr;
    }
    // A trimmed strip is still returned; the reason is the one sign that entries are missing.
    if (trimmed)
        setError(tags, GTMENU_TRIMMED);
    madeMenus().emplace(first, std::move(made));
    return static_cast<Menu*>(first);
}

void freeMenus(Menu* menu) noexcept
{
    detail::enterCall({.name = "freeMenus"});
    // Frees all titles and items of the strip at once. The key is the address createMenusA
    // returned, so a later title of the same strip finds nothing. A window still showing the strip
    // must let go of it first.
    if (menu)
        madeMenus().erase(menu);
}

VisualInfo* getVisualInfoA(Screen* screen, const TagItem* tags)
{
    if (!detail::enterCall({.name = "getVisualInfoA", .tags = tags, .canFail = true}) || !screen)
        return nullptr;
    DrawInfo* drawInfo = getScreenDrawInfo(screen);
    if (!drawInfo)
        return nullptr;
    return new (std::nothrow) VisualInfo{screen, drawInfo};
}

void freeVisualInfo(VisualInfo* info) noexcept
{
    detail::enterCall({.name = "freeVisualInfo"});
    if (!info)
        return;
    // Comes before the delete because it reads both fields of info.
    freeScreenDrawInfo(info->screen, info->drawInfo);
    delete info;
}

bool layoutMenusA(Menu* strip, VisualInfo* info, const TagItem* tags)
{
    if (!detail::enterCall({.name = "layoutMenusA", .tags = tags, .canFail = true}) || !info)
        return false;
    display::TextFont* font = info->drawInfo->dri_Font;
    const int lineHeight = (font ? font->ySize() : 14) + 4;
    // The width of an M is the unit for all horizontal gaps here, and drawBar and drawDrop measure
    // the same letter.
    const int space = labelWidth(font, "M");
    const int barHeight = info->screen->BarHeight;
    int left = space / 2;
    for (Menu* menu = strip; menu; menu = menu->NextMenu) {
        // Titles stand side by side: with an M of 10 and a text of 40, the first covers 5 to 54
        // and the next starts at 55. The added M becomes half an M on each side of the text.
        const int titleWidth = labelWidth(font, menu->MenuName) + space;
        menu->LeftEdge = static_cast<int16_t>(left);
        menu->TopEdge = 0;
        menu->Width = static_cast<int16_t>(titleWidth);
        menu->Height = static_cast<int16_t>(barHeight);
        left += titleWidth;
        int widest = 0;
        for (MenuItem* item = menu->FirstItem; item; item = item->NextItem) {
            int width = labelWidth(font, item->Label) + 2 * space;
            // The key text stands right, two M clear of the widest item's text: one M reads as
            // one run ("Save As... Ctrl+A").
            if (item->Flags & COMMSEQ) {
                const char key[] = {'C', 't', 'r', 'l', '+', item->Command, 0};
                // With an M of 10, a text of 60 and a key of 50 the width is 60 + 20 + 20 + 50 =
                // 150.
                width += 2 * space + labelWidth(font, key);
            }
            widest = std::max(widest, width);
        }
        int top = 0;
        for (MenuItem* item = menu->FirstItem; item; item = item->NextItem) {
            const int height = item->Label ? lineHeight : 6;
            item->LeftEdge = 0;
            item->TopEdge = static_cast<int16_t>(top);
            // Needs the finished maximum, hence the second pass. Equal widths let the highlight
            // span the whole drop-down, which is at least as wide as its title.
            item->Width = static_cast<int16_t>(std::max(widest, titleWidth));
            item->Height = static_cast<int16_t>(height);
            top += height;
        }
    }
    return true;
}

} // namespace ui
