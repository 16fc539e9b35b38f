/*
 * Holds the one current set of requester calls in a function-local static, built on first use with
 * empty functions.
 */
#include "gui/toolkit/ModeRequesterCalls.h"

#include <utility>

namespace {

ModeRequesterCalls& current() noexcept
{
    static ModeRequesterCalls s_requester;
    return s_requester;
}

} // namespace

ModeRequesterCalls setModeRequesterCalls(ModeRequesterCalls requester)
{
    return std::exchange(current(), std::move(requester));
}

const ModeRequesterCalls& modeRequesterCalls() noexcept
{
    return current();
}
