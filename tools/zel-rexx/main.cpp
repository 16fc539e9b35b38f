// zel-rexx PORT COMMAND: sends one command to a program's ARexx port, such as
//   zel-rexx DIZOVEROR 'STARTLOG SERVER'
// and exits with the command's result code, printing why when it is not 0.

#include "platform/ARexxPort.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: zel-rexx PORT 'COMMAND'\n");
        return platform::REXX_FATAL;
    }
    std::string failure;
    const int32_t result = platform::sendARexxCommand(argv[1], argv[2], failure);
    if (!failure.empty())
        std::fprintf(stderr, "zel-rexx: %s\n", failure.c_str());
    else if (result != platform::REXX_OK)
        std::fprintf(stderr, "zel-rexx: %s returned %d\n", argv[2], static_cast<int>(result));
    return result < 0 || result > 255 ? platform::REXX_FATAL : result;
}
