#pragma once

#include "client/views/ViewRequestDispatcher.h"

#include <boost/signals2/connection.hpp>
#include <deque>
#include <memory>

class SystemProcess;
class SystemSignal;
class XmlElement;

namespace client {

class ClientApplication;

// The views of the port connection that have arrived and are not yet handled, oldest first. They
// reach the application's handlers on a later turn of the wait loop, never inside push, and not
// while the queue is held (the connection holds it while a request waits for its response).
class ViewRequestQueue {
public:
    // Throws std::bad_alloc when no signal is free.
    ViewRequestQueue(ClientApplication& application, SystemProcess& process);
    // Frees the pending views without handling them.
    ~ViewRequestQueue();
    ViewRequestQueue(const ViewRequestQueue&) = delete;
    ViewRequestQueue& operator=(const ViewRequestQueue&) = delete;

    // Appends a whole view document and wakes the wait loop, also while held.
    void push(std::unique_ptr<XmlElement> document,
              ViewRequestDispatcher::Origin origin = ViewRequestDispatcher::Origin::SERVER);
    void hold() noexcept { m_held = true; }
    bool isEmpty() const noexcept { return m_pending.empty(); }
    // Lets the views kept meanwhile go on a later turn of the wait loop.
    void release();

private:
    void dispatchPending();

    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_slot;
    struct Pending {
        std::unique_ptr<XmlElement> document;
        ViewRequestDispatcher::Origin origin;
    };
    std::deque<Pending> m_pending;
    ViewRequestDispatcher m_dispatcher;
    bool m_held = false;
};

} // namespace client
