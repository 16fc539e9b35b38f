/*
 * Writes a screen's windows as indented text, one line for each window, gadget or image, so that a
 * test can compare a whole layout at once. The walk goes from the windows through their gadgets
 * into the nested members, reading boxes and flags from the records and asking the objects for the
 * rest. The same tree is searched for gadgets by id, and a screen's surface can be captured as a
 * bitmap.
 */
#include "WindowDump.h"

#include "platform/ui/boopsi/Classes.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/ObjectStore.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/display/BitMap.h"
#include "platform/display/DisplayBackend.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/InputEngine.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/intuition/WindowState.h"

#include <sstream>

namespace ui::testing {

namespace {

// Climbs to the nearest class with a public name. A private subclass of a class named "x" gives
// "private:x", and so does a private subclass of that one, since the prefix is set and not
// appended. A null class, or a chain without any name, gives "?".
std::string className(const IClass* cls)
{
    std::string prefix;
    for (; cls; cls = cls->cl_Super) {
        if (cls->cl_ID)
            return prefix + cls->cl_ID;
        prefix = "private:";
    }
    return "?";
}

void box(std::ostream& out, int left, int top, int width, int height)
{
    // Writes for example " 10,20 100x30", with the leading space that parts it from the text
    // before.
    out << ' ' << left << ',' << top << ' ' << width << 'x' << height;
}

// An image in a layout shows as its class, its box and, when it answers, its text.
void dumpImage(std::ostream& out, Object* image, int depth)
{
    const Image* record = imageOf(image);
    // A member that is neither gadget nor image leaves no line.
    if (!record)
        return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << "image " << className(objectClass(image));
    box(out, record->LeftEdge, record->TopEdge, record->Width, record->Height);
    uintptr_t value = 0;
    if (getAttr(GA_DumpText, image, &value) && value)
        out << " text=\"" << reinterpret_cast<const char*>(value) << '"';
    out << '\n';
}

void dumpGadget(std::ostream& out, Object* gadget, int depth)
{
    const Gadget* record = gadgetOf(gadget);
    // Layout members may be images, which have no gadget record.
    if (!record) {
        dumpImage(out, gadget, depth);
        return;
    }
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << "gadget " << className(objectClass(gadget))
        << " id=" << record->GadgetID;
    box(out, record->LeftEdge, record->TopEdge, record->Width, record->Height);
    uintptr_t value = 0;
    if (record->Flags & GFLG_SELECTED)
        out << " selected";
    if (record->Flags & GFLG_DISABLED)
        out << " disabled";
    if (getAttr(GA_ReadOnly, gadget, &value) && value)
        out << " readonly";
    if (detail::activeGadget() == gadget)
        out << " active";
    // The variable may still hold the read-only answer, but it is read only after this getAttr has
    // succeeded.
    if (getAttr(GA_DumpText, gadget, &value) && value)
        out << " text=\"" << reinterpret_cast<const char*>(value) << '"';
    out << '\n';
    // Members follow their parent, two spaces further in.
    for (Object* member : gadget->members)
        dumpGadget(out, member, depth + 1);
}

void dumpWindow(std::ostream& out, const detail::WindowState& window)
{
    const Window& record = window.record;
    // Streaming a null char pointer is not allowed, so a window without a title prints empty
    // quotes.
    out << "window \"" << (record.Title ? record.Title : "") << '"';
    box(out, record.LeftEdge, record.TopEdge, record.Width, record.Height);
    if (record.Flags & WFLG_WINDOWACTIVE)
        out << " active";
    if (window.isBusy())
        out << " busy";
    if (window.isHidden())
        out << " hidden";
    if (record.Flags & WFLG_BACKDROP)
        out << " backdrop";
    out << '\n';
    for (Object* gadget : window.gadgets)
        dumpGadget(out, gadget, 1);
}

// Depth first, with a gadget tested before its members, so of several gadgets with the same id the
// first in dump order is found. Images have no id and are passed over.
Object* find(Object* gadget, uint16_t id)
{
    const Gadget* record = gadgetOf(gadget);
    if (!record)
        return nullptr;
    if (record->GadgetID == id)
        return gadget;
    for (Object* member : gadget->members)
        if (Object* found = find(member, id))
            return found;
    return nullptr;
}

} // namespace

std::string dumpWindows(const Screen* screen)
{
    std::ostringstream out;
    const auto windows = detail::windowsOf(screen);
    // Runs through the list backwards: the last window of windowsOf() is printed first.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        dumpWindow(out, **window);
    return out.str();
}

Object* findGadget(const Window* window, uint16_t id)
{
    // A window that has no state gives null, the same answer as an unknown id.
    const detail::WindowState* state = detail::windowState(window);
    if (!state)
        return nullptr;
    for (Object* gadget : state->gadgets)
        if (Object* found = find(gadget, id))
            return found;
    return nullptr;
}

std::unique_ptr<display::BitMap> captureScreen(const Screen* screen)
{
    const detail::ScreenState* state = detail::screenState(screen);
    display::DisplayBackend* backend = detail::displayBackend();
    // Needs both the screen's state and a current backend; without either the result is null.
    return state && backend ? backend->capture(*state->surface) : nullptr;
}

} // namespace ui::testing
