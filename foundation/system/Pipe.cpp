/*
 * Ties a started program's output to the wait loop. The constructor opens both ends, takeWriter
 * gives the writing end away, and the loop then asks isReady and calls notify. The listener's read
 * collects the bytes until it meets the end of the data, which ends the polling answers for good.
 */
#include "Pipe.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/PipeListener.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/pipe_error.h"
#include "platform/Pipes.h"
#include "platform/Posix.h"

#include <new>
#include <unistd.h>

namespace {

unsigned s_pipesMade = 0;

} // namespace

Pipe::Pipe(SystemProcess& process, PipeListener* listener)
    : m_process(process)
    , m_listener(listener)
{
    if (!platform::openPipe(m_reader, m_writer))
        throw std::bad_alloc();
    // The first pipe of process 812 is named "PIPE:zel-812-1", the next "PIPE:zel-812-2".
    m_name = "PIPE:zel-" + std::to_string(::getpid()) + "-" + std::to_string(++s_pipesMade);
}

Pipe::~Pipe()
{
    // The process lists bare pointers, so the entry must go before the object does.
    m_process.removePipe(this);
    platform::closeQuietly(m_writer);
    platform::closeQuietly(m_reader);
}

bool Pipe::isReady() const
{
    return !m_closed && platform::hasInput(m_reader);
}

void Pipe::read(ByteBuffer& buffer)
{
    buffer.clear();
    const ssize_t got = platform::readSome(m_reader, buffer.getData(), buffer.getCapacity());
    if (got > 0) {
        buffer.setPosition(static_cast<uint32_t>(got));
        return;
    }
    if (got == 0) {
        m_closed = true;
        return;
    }
    if (errno != EAGAIN)
        throw pipe_error(errno);
}

void Pipe::notify()
{
    if (m_listener)
        m_listener->pipeReady(*this);
}

int Pipe::takeWriter() noexcept
{
    const int writer = m_writer;
    // Forgotten here, so that the destructor does not close a descriptor the taker owns.
    m_writer = -1;
    return writer;
}
