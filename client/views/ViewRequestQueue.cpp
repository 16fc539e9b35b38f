#include "ViewRequestQueue.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/xml/XmlElement.h"

namespace client {

ViewRequestQueue::ViewRequestQueue(ClientApplication& application, SystemProcess& process)
    : m_signal(process.createSignal())
    , m_slot(m_signal->connect([this] { dispatchPending(); }))
    , m_dispatcher(application)
{
}

ViewRequestQueue::~ViewRequestQueue() = default;

void ViewRequestQueue::push(std::unique_ptr<XmlElement> document, ViewRequestDispatcher::Origin origin)
{
    m_pending.push_back({std::move(document), origin});
    m_signal->raise();
}

void ViewRequestQueue::release()
{
    m_held = false;
    m_signal->raise();
}

// Each view leaves the queue before its handler runs, so a handler that waits in a loop of its
// own, and so lets this slot run again, never sees a view twice. The held flag is looked at only
// here: a request made by a handler holds and releases the queue, and the loop then goes on with
// the views that came during that request.
void ViewRequestQueue::dispatchPending()
{
    if (m_held)
        return;
    while (!m_pending.empty()) {
        const Pending view = std::move(m_pending.front());
        m_pending.pop_front();
        try {
            m_dispatcher.dispatchDocument(*view.document, view.origin);
        } catch (...) {
            // a view that cannot be read or handled costs only itself
        }
    }
}

} // namespace client
