#pragma once

// The process's last DOS error: set by the call that failed and left for the caller to report,
// as a shell program reports "<program>: <reason>" before it ends.

#include <cstdint>
#include <string>

namespace platform {

constexpr int32_t ERROR_NO_FREE_STORE = 103;
constexpr int32_t ERROR_BAD_TEMPLATE = 114;
constexpr int32_t ERROR_BAD_NUMBER = 115;
constexpr int32_t ERROR_REQUIRED_ARG_MISSING = 116;
constexpr int32_t ERROR_KEY_NEEDS_ARG = 117;
constexpr int32_t ERROR_TOO_MANY_ARGS = 118;
constexpr int32_t ERROR_OBJECT_NOT_FOUND = 205;
constexpr int32_t ERROR_BREAK = 304;

// The last DOS error of the process; 0 when none was set.
int32_t ioErr() noexcept;
// Sets the DOS error; returns the one it replaces.
int32_t setIoErr(int32_t code) noexcept;
// A short English reason for the code ("required argument missing"), or "error <code>".
std::string faultText(int32_t code);
// Writes "<header>: <reason>\n" to standard output; nothing for code 0. Returns whether it wrote.
bool printFault(int32_t code, const std::string& header);

} // namespace platform
