#include "ApiCalls.h"

#include <algorithm>
#include <vector>

namespace ui::detail {
namespace {

std::vector<CallObserver*>& observers()
{
    static std::vector<CallObserver*> s_observers;
    return s_observers;
}

} // namespace

void addCallObserver(CallObserver* observer)
{
    observers().push_back(observer);
}

void removeCallObserver(CallObserver* observer) noexcept
{
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

bool enterCall(const ApiCall& call) noexcept
{
    bool goesOn = true;
    for (CallObserver* observer : observers())
        goesOn = observer->onCall(call) && goesOn;
    return goesOn || !call.canFail;
}

} // namespace ui::detail
