#pragma once

#include "platform/DosWriter.h"

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class GameMaster;
class SystemProcess;
class SystemSignal;

// The saves players ask for, written and synced on a thread beside the server's loop, so that a
// busy disk holds up no other player: each save's response waits for its file alone. Made, it
// removes the temporary files that saves interrupted before (a crash, a kill) left in the save
// folder.
class BackgroundSaves {
public:
    // Throws std::system_error when the writer cannot be made, std::bad_alloc.
    BackgroundSaves(SystemProcess& process, GameMaster& gameMaster);
    // Writes the saves still given first.
    ~BackgroundSaves();
    BackgroundSaves(const BackgroundSaves&) = delete;
    BackgroundSaves& operator=(const BackgroundSaves&) = delete;

    // Runs the save with the writing of its file handed to the writer; the write's ticket when
    // one was handed over. The GameMaster hears of each outcome by its ticket.
    std::optional<uint64_t> defer(const std::function<void()>& save);

private:
    void tellFinished();

    GameMaster& m_gameMaster;
    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_connection;
    std::unique_ptr<platform::DosWriter> m_writer;
};
