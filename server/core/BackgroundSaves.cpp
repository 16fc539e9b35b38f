/*
 * Moves the file writing of a save to a writer and brings the results back through a signal. defer
 * installs the writer around one save; later the signal runs tellFinished, which hands each
 * finished outcome to the GameMaster.
 */
#include "server/core/BackgroundSaves.h"

#include "foundation/system/SavesFolder.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/io_error.h"
#include "platform/Dos.h"
#include "server/core/GameMaster.h"

BackgroundSaves::BackgroundSaves(SystemProcess& process, GameMaster& gameMaster)
    : m_gameMaster(gameMaster)
    , m_signal(process.createSignal())
    , m_connection(m_signal->connect([this] { tellFinished(); }))
    , m_writer(std::make_unique<platform::DosWriter>(m_signal->getBit()))
{
    try {
        platform::removeStaleTemporaries(SavesFolder::make());
    } catch (const io_error&) {
        // no save folder: nothing was left in it
    }
}

BackgroundSaves::~BackgroundSaves() = default;

std::optional<uint64_t> BackgroundSaves::defer(const std::function<void()>& save)
{
    const uint64_t before = m_writer->lastTicket();
    platform::DosWriter* const previous = platform::deferReplacements(m_writer.get());
    try {
        save();
    } catch (...) {
        // Put back on failure too, or replacements made outside defer would still go to this
        // writer.
        platform::deferReplacements(previous);
        throw;
    }
    platform::deferReplacements(previous);
    // A save that wrote nothing leaves the ticket unchanged: 4 before and 4 after gives no ticket,
    // 5 after gives 5.
    if (m_writer->lastTicket() == before)
        return std::nullopt;
    return m_writer->lastTicket();
}

void BackgroundSaves::tellFinished()
{
    for (const auto& outcome : m_writer->takeFinished())
        m_gameMaster.saveFinished(outcome.ticket, outcome.replaced, outcome.targetExists);
}
