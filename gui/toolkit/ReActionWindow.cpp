#include "gui/toolkit/ReActionWindow.h"

#include "gui/toolkit/WindowEvent.h"
#include "gui/toolkit/WindowListener.h"

#include <boost/signals2/signal.hpp>

struct ReActionWindow::CursorSignal {
    boost::signals2::signal<const Cursor*(const Location&), HasCursor> signal;
};

uint16_t ReActionWindow::s_gadgetId = 1;

ReActionWindow::ReActionWindow()
    : m_cursorSignal(std::make_unique<CursorSignal>())
{
}

ReActionWindow::~ReActionWindow() = default;

void ReActionWindow::attach()
{
    if (m_attached)
        return;
    ReActionObject::attach();
    m_attached = true;
}

void ReActionWindow::invalidate()
{
    if (!m_attached)
        return;
    m_gadgets.clear();
    m_attached = false;
}

uint16_t ReActionWindow::registerGadget(ReActionGadget* gadget)
{
    s_gadgetId = m_gadgets.empty() ? 1 : static_cast<uint16_t>(s_gadgetId + 1);
    m_gadgets.emplace(s_gadgetId, gadget);
    return s_gadgetId;
}

void ReActionWindow::sendWindowEvent(WindowEvent& event)
{
    if (!m_windowListener)
        return;
    switch (event.getCode()) {
    case WindowEvent::OPENED:
        m_windowListener->windowOpened(event);
        break;
    case WindowEvent::CLOSED:
        m_windowListener->windowClosed(event);
        break;
    case WindowEvent::ACTIVATED:
        m_windowListener->windowActivated(event);
        break;
    case WindowEvent::DEACTIVATED:
        m_windowListener->windowDeactivated(event);
        break;
    default:
        break;
    }
}

ReActionGadget* ReActionWindow::findGadget(uint16_t id) const
{
    auto found = m_gadgets.find(id);
    return found == m_gadgets.end() ? nullptr : found->second;
}

boost::signals2::connection ReActionWindow::connectCursorSlot(const CursorSlot& slot)
{
    return m_cursorSignal->signal.connect(slot);
}

const Cursor* ReActionWindow::getCursorAt(const Location& location)
{
    return m_cursorSignal->signal(location);
}
