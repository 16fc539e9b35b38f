/*
 * Opens two kinds of scene on a given screen: plain windows painted straight through their
 * RastPorts, and a window object whose layout holds one push button. The helpers turn brace lists
 * into the terminated tag arrays that the open and create calls read. Failure shows as an empty
 * vector or a null window. A caller keeps the returned ButtonScene, polls it with
 * releasedButtons() and hands it to closeButtonScene() at the end.
 */
#include "WindowsScene.h"

#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"

#include <initializer_list>

namespace demo {

namespace {

// Tag data is an integer, so pointers travel through it as uintptr_t.
template <typename T>
uintptr_t tag(T* pointer) noexcept
{
    return reinterpret_cast<uintptr_t>(pointer);
}

ui::Window* openOn(ui::Screen* screen, std::initializer_list<TagItem> given)
{
    std::vector<TagItem> tags{{ui::WA_PubScreen, tag(screen)}};
    tags.insert(tags.end(), given);
    // The reader of a tag list stops at TAG_DONE; without it, it would run past the vector.
    tags.push_back({TAG_DONE, 0});
    return ui::openWindowTagList(tags.data());
}

ui::Object* make(const char* className, std::initializer_list<TagItem> given)
{
    std::vector<TagItem> tags(given);
    tags.push_back({TAG_DONE, 0});
    // The class is looked up by its public name, hence the null class pointer.
    return ui::newObject(nullptr, className, tags.data());
}

} // namespace

std::vector<ui::Window*> openWindowsScene(ui::Screen* screen)
{
    // The height leaves BarHeight + 1 rows of the 600 uncovered: a BarHeight of 10 gives a window
    // of 589.
    ui::Window* backdrop = openOn(screen, {{ui::WA_Backdrop, 1}, {ui::WA_Borderless, 1}, {ui::WA_Width, 800},
        {ui::WA_Height, static_cast<uintptr_t>(600 - screen->BarHeight - 1)}});
    ui::Window* orders = openOn(screen, {{ui::WA_Left, 60}, {ui::WA_Top, 80}, {ui::WA_InnerWidth, 360},
        {ui::WA_InnerHeight, 220}, {ui::WA_DepthGadget, 1}, {ui::WA_DragBar, 1}, {ui::WA_Title, tag("Orders")}});
    ui::Window* reports = openOn(screen, {{ui::WA_Left, 330}, {ui::WA_Top, 220}, {ui::WA_InnerWidth, 400},
        {ui::WA_InnerHeight, 260}, {ui::WA_DepthGadget, 1}, {ui::WA_DragBar, 1},
        {ui::WA_Title, tag("Reports of the front")}});
    // The reverse of the opening order. Entries can still be null here, so the loop below tests
    // each one.
    std::vector<ui::Window*> opened{reports, orders, backdrop};
    if (!backdrop || !orders || !reports) {
        for (ui::Window* window : opened)
            if (window)
                ui::closeWindow(window);
        return {};
    }
    // Four pixels set and four clear, swapped after four rows, make checks of 4 by 4. setAfPt()
    // takes the row count as a power of two, 3 for these 8 rows; JAM2 paints set bits in pen 5 and
    // clear ones in pen 14.
    static const uint16_t CHECKS[] = {0xF0F0, 0xF0F0, 0xF0F0, 0xF0F0, 0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F};
    display::RastPort& ground = *backdrop->RPort;
    ground.setABPenDrMd(5, 14, display::JAM2);
    ground.setAfPt(CHECKS, 3);
    ground.rectFill(0, 0, 799, static_cast<int16_t>(backdrop->Height - 1));
    // Later fills through this RastPort are solid again.
    ground.setAfPt(nullptr, 0);
    display::RastPort& inside = *orders->RPort;
    inside.setAPen(14);
    // Coordinates count from the window's outer corner, so the borders are added. Both corners are
    // included: 101 by 51 pixels.
    inside.rectFill(orders->BorderLeft + 10, orders->BorderTop + 10, orders->BorderLeft + 110, orders->BorderTop + 60);
    ui::activateWindow(reports);
    return opened;
}

ButtonScene openButtonScene(ui::Screen* screen)
{
    ButtonScene scene;
    // Built from the inside out, as each object is handed to its parent in the parent's creation
    // tags. GA_RelVerify reports a release only while the pointer is over the button.
    ui::Object* push = make(ui::BUTTON_CLASS_NAME, {{ui::GA_Text, tag("Push")}, {ui::GA_ID, PUSH_BUTTON_ID},
        {ui::GA_RelVerify, 1}});
    ui::Object* row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_SpaceOuter, 1}, {ui::LAYOUT_AddChild, tag(push)}});
    ui::Object* object = make(ui::WINDOW_CLASS_NAME, {{ui::WA_PubScreen, tag(screen)}, {ui::WA_Title, tag("Buttons")},
        {ui::WA_Width, 300}, {ui::WA_Height, 100}, {ui::WA_DragBar, 1}, {ui::WA_DepthGadget, 1}, {ui::WA_Activate, 1},
        {ui::WA_IDCMP, ui::IDCMP_GADGETUP | ui::IDCMP_IDCMPUPDATE}, {ui::WINDOW_Position, ui::WPOS_CENTERSCREEN},
        {ui::WINDOW_Layout, tag(row)}});
    if (!object)
        return scene;
    ui::Msg open{ui::WM_OPEN};
    // Stored before the result of the opening is known, so that closeButtonScene() can dispose of
    // the object if it failed.
    scene.windowObject = object;
    scene.window = reinterpret_cast<ui::Window*>(ui::doMethod(object, &open));
    if (!scene.window) {
        closeButtonScene(scene);
        return scene;
    }
    const ui::Gadget* gadget = ui::gadgetOf(push);
    // The button's centre on the screen: with the window at 250 and a gadget at 8, 80 wide, 250 +
    // 8 + 40 = 298. It is taken once, after opening has laid the gadget out, and holds until the
    // window moves.
    scene.buttonX = scene.window->LeftEdge + gadget->LeftEdge + gadget->Width / 2;
    scene.buttonY = scene.window->TopEdge + gadget->TopEdge + gadget->Height / 2;
    return scene;
}

void closeButtonScene(ButtonScene& scene)
{
    auto* object = static_cast<ui::Object*>(scene.windowObject);
    if (!object)
        return;
    ui::Msg close{ui::WM_CLOSE};
    ui::doMethod(object, &close);
    ui::disposeObject(object);
    // Clearing the handles makes a second call, like one on an empty scene, return early.
    scene = {};
}

std::vector<uint16_t> releasedButtons(ButtonScene& scene)
{
    std::vector<uint16_t> released;
    auto* object = static_cast<ui::Object*>(scene.windowObject);
    if (!object)
        return released;
    ui::wmHandle handle{ui::WM_HANDLEINPUT, nullptr};
    // Runs until the queue is empty. A result carries its class in the high bits and the gadget id
    // in the low ones, so a release of the button yields 1; results of other classes are dropped.
    for (uint32_t result; (result = static_cast<uint32_t>(ui::doMethod(object, &handle))) != ui::WMHI_LASTMSG;)
        if ((result & ui::WMHI_CLASSMASK) == ui::WMHI_GADGETUP)
            released.push_back(static_cast<uint16_t>(result & ui::WMHI_GADGETMASK));
    return released;
}

} // namespace demo
