/*
 * Keeps one error code for the whole process, which setIoErr swaps and ioErr reads, and turns
 * codes into text for standard output. The code is a plain static shared by the threads, not one
 * for each.
 */
#include "DosError.h"

#include <cstdio>

namespace platform {

namespace {

int32_t s_ioErr = 0;

} // namespace

int32_t ioErr() noexcept
{
    return s_ioErr;
}

int32_t setIoErr(int32_t code) noexcept
{
    const int32_t previous = s_ioErr;
    s_ioErr = code;
    return previous;
}

std::string faultText(int32_t code)
{
    switch (code) {
    case ERROR_NO_FREE_STORE: return "not enough memory available";
    case ERROR_BAD_TEMPLATE: return "bad template";
    case ERROR_BAD_NUMBER: return "bad number";
    case ERROR_REQUIRED_ARG_MISSING: return "required argument missing";
    case ERROR_KEY_NEEDS_ARG: return "value after keyword missing";
    case ERROR_TOO_MANY_ARGS: return "wrong number of arguments";
    case ERROR_OBJECT_NOT_FOUND: return "object not found";
    case ERROR_BREAK: return "***Break";
    // the picture loader's codes, which a client that could not start may leave behind
    case 2000: return "unknown data type";
    case 2002: return "couldn't open file";
    default: return "error " + std::to_string(code);
    }
}

bool printFault(int32_t code, const std::string& header)
{
    if (code == 0)
        return false;
    // Without a header the colon goes too: code 205 alone prints "object not found".
    const std::string line = header.empty() ? faultText(code) + "\n" : header + ": " + faultText(code) + "\n";
    std::fputs(line.c_str(), stdout);
    // Flushed at once, so that the line is out even if the process then ends without stdio's own
    // clean-up.
    std::fflush(stdout);
    return true;
}

} // namespace platform
