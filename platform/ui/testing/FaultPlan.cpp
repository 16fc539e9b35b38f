/*
 * Makes chosen calls fail by answering false as an observer of the object layer. Each planned
 * fault carries two countdowns, first the calls to let through and then the failures to deliver,
 * and every matching call moves one of them.
 */
#include "FaultPlan.h"

#include "platform/ui/boopsi/Classes.h"

#include <algorithm>

namespace ui::testing {

FaultPlan::FaultPlan()
{
    detail::addCallObserver(this);
}

FaultPlan::~FaultPlan()
{
    detail::removeCallObserver(this);
}

FaultPlan& FaultPlan::fail(std::string call, std::string className, unsigned after, unsigned times)
{
    m_faults.push_back(Fault{std::move(call), std::move(className), after, times, std::nullopt});
    return *this;
}

FaultPlan& FaultPlan::failWithCode(std::string call, uint32_t code, unsigned after, unsigned times)
{
    m_faults.push_back(Fault{std::move(call), {}, after, times, code});
    return *this;
}

bool FaultPlan::spent() const noexcept
{
    return std::all_of(m_faults.begin(), m_faults.end(), [](const Fault& f) { return f.times == 0; });
}

bool FaultPlan::matches(const Fault& fault, const detail::ApiCall& call)
{
    if (fault.times == 0 || fault.call != call.name)
        return false;
    if (fault.className.empty())
        return true;
    // A fault that asks for a class never matches a call about a nameless one.
    const char* name = call.cls ? call.cls->cl_ID : call.publicName;
    return name && fault.className == name;
}

bool FaultPlan::onCall(const detail::ApiCall& call)
{
    if (!call.canFail)
        return true;
    // Only the first matching fault is touched. With after 2 and times 1, two calls pass and the
    // third fails; a later fault for the same call starts counting once this one is used up.
    for (Fault& fault : m_faults) {
        if (!matches(fault, call))
            continue;
        if (fault.after > 0) {
            --fault.after;
            return true;
        }
        --fault.times;
        if (fault.code && call.failureCode)
            *call.failureCode = *fault.code;
        return false;
    }
    return true;
}

} // namespace ui::testing
