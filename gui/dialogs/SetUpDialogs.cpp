#include "SetUpDialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The program has one client thread: plain counts serve.
int shownCount = 0;
std::vector<SetUpDialogs::Watch*> watches;

} // namespace

SetUpDialogs::Shown::Shown() noexcept
{
    ++shownCount;
}

SetUpDialogs::Shown::~Shown()
{
    if (--shownCount > 0)
        return;
    // A watch told may go meanwhile: tell those still there.
    const auto told = watches;
    for (Watch* watch : told)
        if (std::find(watches.begin(), watches.end(), watch) != watches.end())
            watch->m_closed();
}

bool SetUpDialogs::anyShown() noexcept
{
    return shownCount > 0;
}

SetUpDialogs::Watch::Watch(std::function<void()> closed)
    : m_closed(std::move(closed))
{
    watches.push_back(this);
}

SetUpDialogs::Watch::~Watch()
{
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}
