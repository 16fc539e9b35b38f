/*
 * Writes single lines of text to standard output or standard error, flushing each so that a piped
 * reader need not wait.
 */
#include "Console.h"

#include <cstdio>

namespace robot {

namespace {

void writeLine(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

void printLine(std::string_view text)
{
    writeLine(stdout, text);
}

void printErrorLine(std::string_view text)
{
    writeLine(stderr, text);
}

} // namespace robot
