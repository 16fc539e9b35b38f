/*
 * Keeps the two echo switches for the whole process and writes documents as lines; echo itself
 * asks neither switch, so the caller decides.
 */
#include "ProtocolLog.h"

#include "DocumentEcho.h"
#include "foundation/containers/ByteBuffer.h"

#include <ostream>

namespace {

bool s_serverLogging = false;
bool s_viewLogging = false;

} // namespace

void ProtocolLog::setServerLogging(bool on) noexcept
{
    s_serverLogging = on;
}

bool ProtocolLog::isServerLogging() noexcept
{
    return s_serverLogging;
}

void ProtocolLog::setViewLogging(bool on) noexcept
{
    s_viewLogging = on;
}

bool ProtocolLog::isViewLogging() noexcept
{
    return s_viewLogging;
}

void ProtocolLog::echo(const ByteBuffer& document, std::ostream& out)
{
    out << echoLine(document.getData(), document.getLimit()) << '\n';
    // Flushed per document, so each line leaves the stream's buffer at once.
    out.flush();
}
