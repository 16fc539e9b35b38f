/*
 * Gives the default behaviour of a hit-testable area, for derived classes to override. Redraw
 * requests climb the parent chain and end without effect at a widget that has no parent. Mouse
 * events go the other way, out to the one listener.
 */
#include "gui/toolkit/Widget.h"

#include "gui/toolkit/MouseEvent.h"
#include "gui/toolkit/MouseListener.h"

void Widget::setValue(uint32_t value) noexcept
{
    m_value = value;
}

void Widget::reset()
{
}

void Widget::update()
{
}

void Widget::redraw()
{
    if (m_parent)
        m_parent->redraw();
}

bool Widget::contains(const Location& location) const
{
    // Both ends count, so the default bounds still contain one location, 0, 0.
    if (location.y < m_bounds.top || location.y > m_bounds.bottom)
        return false;
    return location.x >= m_bounds.left && location.x <= m_bounds.right;
}

Widget* Widget::widgetAt(const Location&)
{
    // The location is not tested here, so a caller that needs a hit must ask contains first.
    return this;
}

void Widget::refresh()
{
}

void Widget::processMouseEvent(MouseEvent& event)
{
    if (!m_listener)
        return;
    switch (event.getKind()) {
    case MouseEvent::PRESSED:
        m_listener->mousePressed(event);
        break;
    case MouseEvent::CLICKED:
        m_listener->mouseClicked(event);
        break;
    default:
        break;
    }
}

void Widget::setMouseListener(MouseListener* listener) noexcept
{
    m_listener = listener;
}

void Widget::setBounds(const Location& topLeft, const Size& size) noexcept
{
    m_bounds = Rectangle(topLeft, size);
}

void Widget::setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept
{
    m_bounds.left = left;
    m_bounds.top = top;
    m_bounds.right = right;
    m_bounds.bottom = bottom;
}

void Widget::setBounds(const Rectangle& bounds) noexcept
{
    m_bounds = bounds;
}
