/*
 * Connects the service to the signal before giving the signal's bit to the layer, so that the
 * first arrival already finds its handler. On destruction the layer lets go first, then the
 * connection ends, then the signal is released.
 */
#include "DisplayLink.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "platform/ui/intuition/DisplayService.h"

DisplayLink::DisplayLink(SystemProcess& process)
    : m_signal(process.createSignal())
    , m_service(m_signal->connect([] { ui::serviceDisplay(); }))
{
    const uint32_t own = m_signal->getMask();
    // The callbacks hold a reference to the process, which must therefore outlive the link.
    ui::attachWait(
        m_signal->getBit(),
        [&process] {
            process.wait();
            return !process.isDone();
        },
        [&process, own] { return process.hasArrivals(own); });
}

DisplayLink::DisplayLink()
    : DisplayLink(SystemProcess::instance())
{
}

DisplayLink::~DisplayLink()
{
    ui::detachWait();
}
