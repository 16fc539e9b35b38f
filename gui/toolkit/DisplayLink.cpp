#include "DisplayLink.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "platform/ui/intuition/DisplayService.h"

DisplayLink::DisplayLink(SystemProcess& process)
    : m_signal(process.createSignal())
    , m_service(m_signal->connect([] { ui::serviceDisplay(); }))
{
    ui::attachWait(m_signal->getBit(), [&process] {
        process.wait();
        return !process.isDone();
    });
}

DisplayLink::DisplayLink()
    : DisplayLink(SystemProcess::instance())
{
}

DisplayLink::~DisplayLink()
{
    ui::detachWait();
}
