#include "server/core/DocumentEcho.h"

#include "foundation/containers/ByteBuffer.h"

#include <cstdio>

void echoDocument(const ByteBuffer& document)
{
    std::fwrite(document.getData(), 1, document.getLimit(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
