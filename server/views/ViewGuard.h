#pragma once

#include "platform/DebugOutput.h"

// Runs the steps of one view method. Whatever they throw ends them: the method's line goes to
// the debug output and nothing reaches the caller.
template <typename Steps>
void guardView(const char* failureLine, Steps&& steps) noexcept
{
    try {
        steps();
    } catch (...) {
        try {
            platform::debugPrint(failureLine);
        } catch (...) {
            // Not even the line could be written; the game still goes on.
        }
    }
}
