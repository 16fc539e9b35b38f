#pragma once

// Replaces files as replaceFile does, on a thread of its own, so that the writes and syncs of a
// busy disk hold up no one waiting on the caller's thread. Jobs are done one after another in
// the order given; each outcome waits for the caller to take it, and a signal bit is raised in
// the wait while any does.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class DosWriter {
public:
    struct Outcome {
        uint64_t ticket;
        bool replaced;
        // Whether a file was at the name after a failure (one in the way of a save without overwrite).
        bool targetExists;
    };

    // The bit raised while outcomes wait. Throws std::system_error when no thread or event can
    // be made.
    explicit DosWriter(int bit);
    // Does the jobs still given first: no file is left half replaced.
    ~DosWriter();
    DosWriter(const DosWriter&) = delete;
    DosWriter& operator=(const DosWriter&) = delete;

    // Takes the job over; its folder (a path from the working directory) is opened only when
    // its turn comes, so that waiting jobs hold no descriptor. Returns the job's ticket, one more than the last.
    uint64_t replace(std::string folder, std::string name, std::string bytes, bool overwrite);
    // The ticket of the job given last (0 before the first).
    uint64_t lastTicket() const noexcept { return m_lastTicket; }
    // The outcomes of the jobs done since the last call, in their order.
    std::vector<Outcome> takeFinished();

private:
    struct Job {
        uint64_t ticket;
        std::string folder;
        std::string name;
        std::string bytes;
        bool overwrite;
    };
    void work();

    int m_event;
    uint64_t m_lastTicket = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Outcome> m_finished;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace platform
