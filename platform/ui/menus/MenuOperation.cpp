/*
 * Runs menu operations by mouse and by command key. menuButton opens an operation,
 * menuPointerMoved follows the pointer and redraws, and finish or close ends it; one shared
 * Operation holds the state between these calls. The bar and the drop-down are drawn into bitmaps
 * of their own and shown as overlay planes above the screen. Mouse picks and command keys both go
 * through pickItem, which updates the check marks before the window gets its IDCMP_MENUPICK
 * message.
 */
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
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b);
}

} // namespace

bool menusUsable(const WindowState& window) noexcept
{
    return window.menuStrip && !window.isHidden() && !window.isBusy();
}

// The first enabled item with the key wins; sub-items are not searched. True means that the key
// was used and a message was offered to the window.
bool pickCommandKey(WindowState& window, uint8_t letter)
{
    if (!menusUsable(window))
        return false;
    uint16_t menuIndex = 0;
    for (Menu* menu = window.menuStrip; menu; menu = menu->NextMenu, ++menuIndex) {
        // Skipping still advances menuIndex in the loop header, so the numbers of later titles
        // stay right.
        if (!(menu->Flags & MENUENABLED))
            continue;
        uint16_t itemIndex = 0;
        for (MenuItem* item = menu->FirstItem; item; item = item->NextItem, ++itemIndex) {
            const uint16_t wanted = COMMSEQ | ITEMENABLED;
            // Both flags have to be set: an item with a key that is disabled does not answer to
            // it.
            if ((item->Flags & wanted) != wanted || !sameKey(item->Command, letter))
                continue;
            // Cuts off a chain left from an earlier mouse operation, which the program would
            // otherwise follow as further picks.
            item->NextSelect = MENUNULL;
            pickItem(window.menuStrip, FULLMENUNUM(menuIndex, itemIndex, NOSUB));
            postMessage(window, IDCMP_MENUPICK, FULLMENUNUM(menuIndex, itemIndex, NOSUB), nullptr);
            return true;
        }
    }
    return false;
}

bool isTextGadget(const Object* gadget) noexcept
{
    static const char* const textClasses[] = {"strgclass", "string.gadget", "integer.gadget"};
    // Walks up the superclasses, so a class derived from one of these counts as well. Classes
    // without an ID are passed over by the null test, and a null gadget gives false.
    for (const IClass* cls = gadget ? objectClass(gadget) : nullptr; cls; cls = cls->cl_Super)
        for (const char* name : textClasses)
            if (cls->cl_ID && std::strcmp(cls->cl_ID, name) == 0)
                return true;
    return false;
}

} // namespace ui::detail

#include "platform/display/BitMap.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/ScreenState.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ui::detail {

namespace {

// Space above the text of a line; layoutMenusA adds 4 to the font height, which leaves the same 2
// pixels below.
constexpr int ITEM_PADDING = 2;
constexpr int SEPARATOR_INSET = 4;

// A null window means that no operation is running. The bitmaps own the pictures and the planes
// merely point at them, so a plane has to be taken off the screen or pointed elsewhere before its
// bitmap goes.
struct Operation {
    WindowState* window = nullptr;
    bool sticky = false; // opened by a click on the bar
    Menu* menu = nullptr; // the title whose items are dropped
    MenuItem* item = nullptr; // the item under the pointer
    // Menu numbers in the order picked, each once; the first becomes the code of the message.
    std::vector<uint16_t> picks;
    std::unique_ptr<display::BitMap> barBitMap;
    std::unique_ptr<display::BitMap> dropBitMap;
    ScreenPlane barPlane{nullptr, 0, 0, PlaneLevel::Overlay, false, false};
    ScreenPlane dropPlane{nullptr, 0, 0, PlaneLevel::Overlay, false, false};
};

Operation& operation()
{
    static Operation s_operation;
    return s_operation;
}

ScreenState& screenOf(const WindowState& window)
{
    return *screenState(window.record.WScreen);
}

int dropTop(const WindowState& window)
{
    // Leaves one row free under the bar: with a BarHeight of 20 the bar covers rows 0 to 19 and
    // the drop-down starts at 21.
    return window.record.WScreen->BarHeight + 1;
}

bool enabled(const Menu* menu, const MenuItem* item) noexcept
{
    // A disabled title disables all its items, and a bar fails for lack of a label.
    return (menu->Flags & MENUENABLED) && item->Label && (item->Flags & ITEMENABLED);
}

display::Bounds dropBounds(const WindowState& window, const Menu* menu)
{
    int width = 0, height = 0;
    for (const MenuItem* item = menu->FirstItem; item; item = item->NextItem) {
        width = std::max<int>(width, item->Width);
        height = std::max<int>(height, item->TopEdge + item->Height);
    }
    // Adds a one-pixel outline on each side: items 100 wide under a title at 5 give x 5 to 106,
    // which is 102 pixels.
    return {menu->LeftEdge, dropTop(window), menu->LeftEdge + width + 1, dropTop(window) + height + 1};
}

// top is the top of the line, not the baseline; the font's baseline is added here.
void text(display::RastPort& rastPort, display::TextFont* font, int pen, int x, int top, const char* label)
{
    rastPort.setABPenDrMd(drawInfoPen(pen), 0, display::JAM1);
    rastPort.move(static_cast<int16_t>(x), static_cast<int16_t>(top + ITEM_PADDING + font->baseline()));
    rastPort.text(label, static_cast<uint32_t>(std::strlen(label)));
}

// Disabled titles and items: every other pixel of the ground's pen laid over them.
void ghost(display::RastPort& rastPort, int minX, int minY, int maxX, int maxY)
{
    // The two rows have opposite bits, which makes a checkerboard. The 1 given to setAfPt is the
    // power of two of the row count.
    static constexpr uint16_t pattern[2] = {0xAAAA, 0x5555};
    rastPort.setDrMd(display::JAM1);
    rastPort.setAfPt(pattern, 1);
    rastPort.setAPen(drawInfoPen(BARBLOCKPEN));
    rastPort.rectFill(static_cast<int16_t>(minX), static_cast<int16_t>(minY), static_cast<int16_t>(maxX),
        static_cast<int16_t>(maxY));
    // The pattern would otherwise stay in the RastPort and show in later fills, such as the
    // highlight of the next item.
    rastPort.setAfPt(nullptr, 0);
}

// Null when the allocation fails; the callers then return early and leave the previous bitmap and
// plane as they were.
std::unique_ptr<display::BitMap> newBitMap(ScreenState& screen, int width, int height)
{
    auto bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
    if (bitMap)
        bitMap->setColorMap(screen.colorMap.get());
    return bitMap;
}

// Draws the whole bar into a new bitmap and swaps it in at the end.
void drawBar(Operation& op)
{
    ScreenState& screen = screenOf(*op.window);
    display::TextFont* font = screen.font;
    const int height = op.window->record.WScreen->BarHeight;
    auto bar = newBitMap(screen, op.window->record.WScreen->Width, height);
    if (!bar)
        return;
    display::RastPort rastPort;
    rastPort.bitMap = bar.get();
    rastPort.setFont(font);
    rastPort.setAPen(drawInfoPen(BARBLOCKPEN));
    rastPort.rectFill(0, 0, static_cast<int16_t>(bar->width() - 1), static_cast<int16_t>(height - 1));
    for (Menu* menu = op.window->menuStrip; menu; menu = menu->NextMenu) {
        // The title whose items are dropped gets the two bar pens exchanged.
        const bool hot = menu == op.menu;
        if (hot) {
            rastPort.setAPen(drawInfoPen(BARDETAILPEN));
            rastPort.rectFill(menu->LeftEdge, 0, static_cast<int16_t>(menu->LeftEdge + menu->Width - 1),
                static_cast<int16_t>(height - 1));
        }
        text(rastPort, font, hot ? BARBLOCKPEN : BARDETAILPEN, menu->LeftEdge + font->textLength("M", 1) / 2, 0,
            menu->MenuName);
        // Comes after the text, since the pattern has to cover it.
        if (!(menu->Flags & MENUENABLED))
            ghost(rastPort, menu->LeftEdge, 0, menu->LeftEdge + menu->Width - 1, height - 1);
    }
    // The assignment frees the old bitmap, so the plane must be pointed at the new one straight
    // away.
    op.barBitMap = std::move(bar);
    op.barPlane.bitMap = op.barBitMap.get();
}

void drawDrop(Operation& op)
{
    ScreenState& screen = screenOf(*op.window);
    const display::Bounds area = dropBounds(*op.window, op.menu);
    auto drop = newBitMap(screen, area.maxX - area.minX + 1, area.maxY - area.minY + 1);
    if (!drop)
        return;
    display::TextFont* font = screen.font;
    display::RastPort rastPort;
    rastPort.bitMap = drop.get();
    rastPort.setFont(font);
    const auto right = static_cast<int16_t>(area.maxX - area.minX), bottom = static_cast<int16_t>(area.maxY - area.minY);
    // Filling everything with the detail pen and then all but the outer pixel with the block pen
    // leaves a one-pixel outline.
    rastPort.setAPen(drawInfoPen(BARDETAILPEN));
    rastPort.rectFill(0, 0, right, bottom);
    rastPort.setAPen(drawInfoPen(BARBLOCKPEN));
    rastPort.rectFill(1, 1, static_cast<int16_t>(right - 1), static_cast<int16_t>(bottom - 1));
    const int space = font->textLength("M", 1);
    for (MenuItem* item = op.menu->FirstItem; item; item = item->NextItem) {
        // TopEdge counts from inside the outline, hence the 1; menuPointerMoved subtracts the same
        // pixel.
        const int top = 1 + item->TopEdge;
        if (!item->Label) {
            rastPort.setAPen(drawInfoPen(BARTRIMPEN));
            rastPort.move(SEPARATOR_INSET, static_cast<int16_t>(top + item->Height / 2));
            rastPort.draw(static_cast<int16_t>(right - SEPARATOR_INSET), static_cast<int16_t>(top + item->Height / 2));
            continue;
        }
        // The item under the pointer may be disabled; it is then not highlighted.
        const bool hot = item == op.item && enabled(op.menu, item);
        if (hot) {
            rastPort.setAPen(drawInfoPen(FILLPEN));
            rastPort.rectFill(1, static_cast<int16_t>(top), static_cast<int16_t>(right - 1),
                static_cast<int16_t>(top + item->Height - 1));
        }
        const int pen = hot ? FILLTEXTPEN : BARDETAILPEN;
        // The mark sits in the margin of one M to the left of the label, so checking an item does
        // not move its text.
        if (item->Flags & CHECKED)
            text(rastPort, font, pen, 1 + space / 4, top, "\xD7");
        text(rastPort, font, pen, 1 + space, top, item->Label);
        if (item->Flags & COMMSEQ) {
            const char key[] = {'C', 't', 'r', 'l', '+', item->Command, 0};
            // Ends one M before the right edge. The 6 counts the characters of key without its
            // closing zero.
            text(rastPort, font, pen, right - space - font->textLength(key, 6), top, key);
        }
        if (!enabled(op.menu, item))
            ghost(rastPort, 1, top, right - 1, top + item->Height - 1);
    }
    op.dropBitMap = std::move(drop);
    op.dropPlane.bitMap = op.dropBitMap.get();
    op.dropPlane.left = area.minX;
    op.dropPlane.top = area.minY;
}

void hideDrop(Operation& op)
{
    // A set bitMap also serves as the sign that the plane is on the screen, so a second call does
    // nothing.
    if (!op.dropPlane.bitMap)
        return;
    // The plane leaves the screen before its bitmap is freed, as it points into it.
    removePlane(op.window->record.WScreen, &op.dropPlane);
    op.dropPlane.bitMap = nullptr;
    op.dropBitMap.reset();
}

void redraw(Operation& op)
{
    Screen* screen = op.window->record.WScreen;
    drawBar(op);
    // The bar keeps its place and size, so marking its area as damaged is enough; the drop-down
    // can change both and is removed and added again.
    damageScreen(screen, op.barPlane.bounds());
    // Must run before drawDrop, which overwrites the position and bitmap the plane was added with.
    hideDrop(op);
    if (op.menu && op.menu->FirstItem) {
        drawDrop(op);
        if (op.dropPlane.bitMap)
            addPlane(screen, &op.dropPlane);
    }
}

void open(WindowState& window, bool sticky, int x, int y)
{
    Operation& op = operation();
    op.window = &window;
    op.sticky = sticky;
    op.menu = nullptr;
    op.item = nullptr;
    op.picks.clear();
    drawBar(op);
    if (op.barPlane.bitMap)
        addPlane(window.record.WScreen, &op.barPlane);
    // Drops the menu at once when the operation starts with the pointer on a title.
    menuPointerMoved(x, y);
}

// Ends the operation without a message to the window; finish posts one itself afterwards. menu,
// item and picks keep their old values until open resets them.
void close()
{
    Operation& op = operation();
    hideDrop(op);
    if (op.barPlane.bitMap)
        removePlane(op.window->record.WScreen, &op.barPlane);
    op.barPlane.bitMap = nullptr;
    op.barBitMap.reset();
    // Comes last because hideDrop and removePlane reach the screen through the window.
    op.window = nullptr;
}

// The item under the pointer joins the chain of picks (once).
void addPick(Operation& op)
{
    if (!op.item || !enabled(op.menu, op.item))
        return;
    const uint16_t number = menuNumber(op.window->menuStrip, op.item);
    if (std::find(op.picks.begin(), op.picks.end(), number) == op.picks.end())
        op.picks.push_back(number);
}

// A picked item with CHECKIT becomes checked (toggled with MENUTOGGLE); the items its
// MutualExclude names lose their check.
void check(Menu* menu, MenuItem* picked)
{
    if (!(picked->Flags & CHECKIT))
        return;
    // Without MENUTOGGLE a checked item stays checked when picked again; with it, the check goes
    // off.
    const bool checked = (picked->Flags & MENUTOGGLE) ? !(picked->Flags & CHECKED) : true;
    picked->Flags = static_cast<uint16_t>(checked ? picked->Flags | CHECKED : picked->Flags & ~CHECKED);
    // An item that loses its check leaves the others alone.
    if (!checked)
        return;
    int index = 0;
    // Bit n stands for the item at position n under the title, so a MutualExclude of 6 clears
    // items 1 and 2. The limit of 32 keeps the shift within the word.
    for (MenuItem* item = menu->FirstItem; item && index < 32; item = item->NextItem, ++index)
        if (item != picked && (picked->MutualExclude & (1 << index)))
            item->Flags &= static_cast<uint16_t>(~CHECKED);
}

} // namespace

void pickItem(Menu* strip, uint16_t number)
{
    Menu* menu = strip;
    // itemAddress gives only the item, but check also needs the title for the exclusions, so the
    // title is looked up here. A number that names no item changes nothing.
    for (uint16_t i = 0; menu && i < MENUNUM(number); ++i)
        menu = menu->NextMenu;
    if (MenuItem* item = itemAddress(strip, number); menu && item)
        check(menu, item);
}

namespace {

// Ends the operation: the window hears the first pick, the others chained behind it.
void finish()
{
    Operation& op = operation();
    // Letting go over an item picks it, in addition to those collected earlier.
    addPick(op);
    // The window is taken out first, since close sets op.window to null.
    WindowState& window = *op.window;
    const std::vector<uint16_t> picks = op.picks;
    close();
    for (size_t i = 0; i < picks.size(); ++i) {
        pickItem(window.menuStrip, picks[i]);
        // Picks A, B and C become A to B, B to C and C to MENUNULL. The last one is written too,
        // because it may still hold a link from an earlier operation.
        itemAddress(window.menuStrip, picks[i])->NextSelect = i + 1 < picks.size() ? picks[i + 1] : MENUNULL;
    }
    // Posted after the chain is complete, as the program follows it from the first number. Ending
    // without a pick still sends a message, with MENUNULL.
    postMessage(window, IDCMP_MENUPICK, picks.empty() ? MENUNULL : picks.front(), nullptr);
}

} // namespace

bool menuOpen() noexcept
{
    return operation().window != nullptr;
}

// True means that the menus used the button event. While an operation is open that holds for every
// button event.
bool menuButton(WindowState* active, int button, bool down, int x, int y)
{
    Operation& op = operation();
    if (!op.window) {
        if (!down || !active || !menusUsable(*active))
            return false;
        const bool onBar = y >= 0 && y < active->record.WScreen->BarHeight;
        // Button 3 opens the menus from anywhere and they stay while it is held; button 1 has to
        // be on the bar and makes the operation sticky.
        if (button == 3 || (button == 1 && onBar)) {
            open(*active, button == 1, x, y);
            return true;
        }
        return false;
    }
    // Brings op.item up to date with the position of this event, which the decisions below depend
    // on.
    menuPointerMoved(x, y);
    if (op.sticky) {
        // Releases are ignored, or letting go of the click that opened the menu would end it at
        // once.
        if (down && button == 1) {
            if (!op.item && y < op.window->record.WScreen->BarHeight)
                close(); // a second click on the bar
            else
                finish();
        }
        return true;
    }
    if (button == 3 && !down)
        finish();
    else if (button == 1 && down)
        addPick(op);
    return true;
}

void menuPointerMoved(int x, int y)
{
    Operation& op = operation();
    if (!op.window)
        return;
    // Starts from the title already open, so it stays dropped when the pointer leaves the bar or
    // passes a gap between titles. The item starts from null and is looked up anew on each call.
    Menu* menu = op.menu;
    MenuItem* item = nullptr;
    if (y >= 0 && y < op.window->record.WScreen->BarHeight) {
        for (Menu* each = op.window->menuStrip; each; each = each->NextMenu)
            if (x >= each->LeftEdge && x < each->LeftEdge + each->Width)
                menu = each;
    } else if (menu && dropBounds(*op.window, menu).contains(x, y)) {
        // Turns the row into one inside the outline: with a BarHeight of 20, y 25 becomes 25 - 21
        // - 1 = 3, which falls in the item at TopEdge 0.
        const int inY = y - dropTop(*op.window) - 1;
        for (MenuItem* each = menu->FirstItem; each; each = each->NextItem)
            if (inY >= each->TopEdge && inY < each->TopEdge + each->Height)
                item = each;
    }
    // Most movement stays on the same title and item; returning here avoids building new bitmaps
    // for it.
    if (menu == op.menu && item == op.item && op.barPlane.bitMap)
        return;
    op.menu = menu;
    op.item = item;
    redraw(op);
}

bool menuEscape()
{
    // An operation held open with button 3 is left alone, since releasing the button ends it.
    if (!operation().window || !operation().sticky)
        return false;
    // Drops the operation without telling the window.
    close();
    return true;
}

void menuWindowClosing(const WindowState& window) noexcept
{
    // Must run before the window's state goes away, because the operation keeps its address. Other
    // windows leave the open menu untouched.
    if (operation().window == &window)
        close();
}

} // namespace ui::detail
