#pragma once

#include "gui/toolkit/Location.h"
#include "gui/toolkit/Rectangle.h"
#include "gui/toolkit/Size.h"

#include <cstdint>

class MouseEvent;
class MouseListener;

// Something the map can hit-test and hand mouse events to. It draws nothing itself and owns
// nothing: its parent and listener must outlive it or be cleared first.
class Widget {
public:
    // Bounds 0, 0 to 0, 0, no parent, no listener, value 0.
    Widget() noexcept = default;
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // A word for the owner's use; the widget never reads it.
    virtual void setValue(uint32_t value) noexcept;
    virtual void reset();
    virtual void update();
    // Passed on to the parent, if any.
    virtual void redraw();
    // Whether the location lies inside the bounds, edges included.
    virtual bool contains(const Location& location) const;
    // The widget that is to receive an event at the location: this one.
    virtual Widget* widgetAt(const Location& location);
    virtual void refresh();
    // A press goes to the listener's mousePressed, a click to its mouseClicked; any other kind,
    // or no listener, reaches nobody.
    virtual void processMouseEvent(MouseEvent& event);
    // Replaces the listener; null removes it.
    virtual void setMouseListener(MouseListener* listener) noexcept;

    uint32_t getValue() const noexcept { return m_value; }
    void setParent(Widget* parent) noexcept { m_parent = parent; }
    Widget* getParent() const noexcept { return m_parent; }
    const Rectangle& getBounds() const noexcept { return m_bounds; }
    // From the top left corner and the size: right and bottom are left + width - 1 and
    // top + height - 1.
    void setBounds(const Location& topLeft, const Size& size) noexcept;
    // From the four edges, all inclusive.
    void setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept;
    void setBounds(const Rectangle& bounds) noexcept;

private:
    Rectangle m_bounds;
    Widget* m_parent = nullptr;
    MouseListener* m_listener = nullptr;
    uint32_t m_value = 0;
};
