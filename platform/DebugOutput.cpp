/*
 * Writes a line to standard error and flushes it before returning to the caller.
 */
#include "DebugOutput.h"

#include <cstdio>

namespace platform {

void debugPrint(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    if (text.empty() || text.back() != '\n')
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace platform
