#pragma once

#include "gui/toolkit/ReActionGadget.h"
#include "gui/toolkit/Rectangle.h"

#include "platform/Tags.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>

class Cursor;
class Location;

namespace ui {
struct Hook;
struct IClass;
struct Object;
struct gpRender;
} // namespace ui

// The gadget that carries the game map. Its object, of a private class on "gadgetclass", draws
// nothing: it turns renders, presses, timer ticks, pointer moves, wheel turns and releases into
// notifications that reach the window as IDCMPUPDATE messages and, through the window, this
// wrapper's update. A press released before the third tick is a click (a gadget-up); held
// longer, it becomes a drag. The box is divided into the map and an edge strip at either side,
// each with a cursor of its own. New map gadgets are read-only.
class ReActionGameMap : public ReActionGadget {
public:
    // The class's data in every object of it.
    struct Instance {
        uint32_t ticks;    // timer events since the gadget became active
        uint16_t dragging; // non-zero once the press has become a drag
        uint16_t readOnly; // GA_ReadOnly as the class last saw it
    };

    // The tags of a notification.
    static constexpr uint32_t MAP_Gadget = TAG_USER + 1; // the wrapper (a ReActionGadget)
    static constexpr uint32_t MAP_Kind = TAG_USER + 2;
    static constexpr uint32_t MAP_Code = TAG_USER + 3;      // drag input: the event's code
    static constexpr uint32_t MAP_Qualifier = TAG_USER + 4; // drag input: its qualifier
    static constexpr uint32_t MAP_MouseX = TAG_USER + 5;    // drag input: the pointer in the gadget
    static constexpr uint32_t MAP_MouseY = TAG_USER + 6;
    static constexpr uint32_t MAP_WheelX = TAG_USER + 7;    // wheel: the event's ie_x and ie_y
    static constexpr uint32_t MAP_WheelY = TAG_USER + 8;
    // The kinds of notification.
    static constexpr uintptr_t KIND_REDRAW = 1;     // draw in full: the rectangles are new
    static constexpr uintptr_t KIND_UPDATE = 2;     // bring up to date
    static constexpr uintptr_t KIND_DRAG_ENDED = 3;
    static constexpr uintptr_t KIND_DRAG_INPUT = 4;
    static constexpr uintptr_t KIND_DRAG_WHEEL = 5;

    // The width of each edge strip, in pixels.
    static constexpr int32_t STRIP_WIDTH = 7;

    // Makes the private class that every map gadget is made of from now on; throws
    // std::bad_alloc when it cannot be made.
    static ui::IClass* createClass();
    // Frees the class (nothing for null); map gadgets are made of no class afterwards.
    static void freeClass(ui::IClass* cls);

    // Read-only, with zero rectangles and no cursors. Throws std::bad_alloc when the object
    // cannot be made (also when there is no class).
    ReActionGameMap();
    ~ReActionGameMap() override;

    // Registers the gadget, takes its box from its open window (if any) and answers the window's
    // cursor look-ups from now on.
    void attach() override;
    // The window asks no longer; passed on to the owner.
    void invalidate() override;

    // The cursors over the map and over the right and left strips; not owned, may be null.
    void setCursor(const Cursor* cursor) noexcept { m_mapCursor = cursor; }
    void setRightCursor(const Cursor* cursor) noexcept { m_rightCursor = cursor; }
    void setLeftCursor(const Cursor* cursor) noexcept { m_leftCursor = cursor; }
    const Cursor* getCursor() const noexcept { return m_mapCursor; }
    // While read-only the gadget takes no input at all.
    void setReadOnly(bool readOnly);

    // The cursor at a window position: the right strip's, the left strip's (where the strips
    // overlap the right one wins) or the map's; null outside the box or without a window.
    const Cursor* cursorAt(const Location& location) const noexcept;

    // The class's dispatcher: the hook is the class.
    static uintptr_t dispatch(ui::Hook* classHook, void* object, void* message);

protected:
    // The box and its strips, in window pixels, bounds included; zero until known.
    const Rectangle& getMapBounds() const noexcept { return m_mapBounds; }
    const Rectangle& getRightStrip() const noexcept { return m_rightStrip; }
    const Rectangle& getLeftStrip() const noexcept { return m_leftStrip; }
    // Told at once of a full redraw, with the box taken anew, before its notification is sent:
    // what the window drew under the gadget is there now. Nothing here.
    virtual void redrawn() {}

private:
    static ui::IClass* s_class;

    // GM_RENDER: a full redraw takes the box anew first.
    static uintptr_t render(ui::IClass* cls, ui::Object* object, ui::gpRender& message);

    void setBox(int32_t left, int32_t top, int32_t width, int32_t height) noexcept;

    Rectangle m_mapBounds;
    Rectangle m_rightStrip;
    Rectangle m_leftStrip;
    boost::signals2::scoped_connection m_cursorConnection;
    const Cursor* m_mapCursor = nullptr;
    const Cursor* m_rightCursor = nullptr;
    const Cursor* m_leftCursor = nullptr;
};
