/*
 * A depth counter and a list of observers decide each call: above depth zero it passes unseen, at
 * zero the observers are asked.
 */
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

int s_layerDepth = 0;

} // namespace

LayerWork::LayerWork() noexcept
{
    ++s_layerDepth;
}

LayerWork::~LayerWork()
{
    --s_layerDepth;
}

ProgramWork::ProgramWork() noexcept
    : m_saved(s_layerDepth)
{
    // Zero exposes calls again however deeply LayerWork is nested.
    s_layerDepth = 0;
}

ProgramWork::~ProgramWork()
{
    s_layerDepth = m_saved;
}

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
    if (s_layerDepth > 0)
        return true;
    bool goesOn = true;
    // onCall stands left of && so that later observers still see a call already refused.
    for (CallObserver* observer : observers())
        goesOn = observer->onCall(call) && goesOn;
    return goesOn || !call.canFail;
}

} // namespace ui::detail
