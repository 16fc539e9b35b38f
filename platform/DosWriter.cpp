/*
 * Runs file replacements on a worker thread: replace queues a job and wakes work, which stores an
 * outcome and raises the event that the constructor bound to the signal bit. The caller then
 * collects outcomes with takeFinished. One mutex guards the queue, the outcomes and the ending
 * flag, and is released during the disk work.
 */
#include "DosWriter.h"

#include "Dos.h"
#include "Posix.h"
#include "Wait.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

DosWriter::DosWriter(int bit)
    : m_event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_event < 0)
        throwSystemError("eventfd");
    bindDescriptor(m_event, bit);
    try {
        m_thread = std::thread([this] { work(); });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the binding and the descriptor are
        // undone here.
        unbindDescriptor(m_event);
        closeQuietly(m_event);
        throw;
    }
}

DosWriter::~DosWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_thread.join();
    unbindDescriptor(m_event);
    closeQuietly(m_event);
}

uint64_t DosWriter::replace(std::string folder, std::string name, std::string bytes, bool overwrite)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({++m_lastTicket, std::move(folder), std::move(name), std::move(bytes), overwrite});
    }
    m_wake.notify_one();
    return m_lastTicket;
}

std::vector<DosWriter::Outcome> DosWriter::takeFinished()
{
    uint64_t count = 0;
    // The event is cleared before the list is taken: an outcome added in between raises it again.
    // The other way round, that outcome's signal would be lost.
    while (::read(m_event, &count, sizeof count) < 0 && errno == EINTR) {
    }
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

void DosWriter::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
        // Tests the queue, not m_ending, so that jobs still waiting at the end are done first.
        if (m_jobs.empty())
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        bool replaced = false;
        bool exists = false;
        if (const int folder = openFolder(AT_FDCWD, job.folder); folder >= 0) {
            replaced = replaceIn(folder, job.name, job.bytes.data(), job.bytes.size(), job.overwrite);
            struct stat status {};
            exists = !replaced && ::fstatat(folder, job.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
            closeQuietly(folder);
        }
        lock.lock();
        m_finished.push_back({job.ticket, replaced, exists});
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_event, &one, sizeof one);
    }
}

} // namespace platform
