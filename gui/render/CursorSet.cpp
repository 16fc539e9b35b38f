/*
 * Loads the pointer pictures with the process's current directory switched to theirs, and switches
 * back whether or not the loading succeeds.
 */
#include "gui/render/CursorSet.h"

#include "foundation/system/SystemProcess.h"
#include "gui/toolkit/Cursor.h"

#include <cstdint>

namespace {

struct CursorPicture {
    const char* fileName;
    int16_t xOffset; // the picture's corner relative to the hot spot
    int16_t yOffset;
};

// Indexed by CursorId, so the rows must follow that enum's order. Offsets are negative because the
// hot spot lies inside the picture: Select's is 8 pixels right of and below the corner.
constexpr std::array<CursorPicture, CursorSet::CURSOR_COUNT> PICTURES{{
    {"Select.ilbm", -8, -8},
    {"MoveEast.ilbm", -12, -8},
    {"MoveWest.ilbm", -4, -8},
    {"MoveFrom.ilbm", -8, -8},
    {"MoveTo.ilbm", -9, -9},
    {"UnloadTo.ilbm", -7, -15},
}};

} // namespace

CursorSet::CursorSet(const VideoScreen& screen)
{
    SystemProcess& process = SystemProcess::instance();
    process.changeDirectory("Data/Cursors");
    try {
        for (size_t i = 0; i < PICTURES.size(); ++i)
            m_cursors[i] = std::make_unique<Cursor>(PICTURES[i].fileName, screen, PICTURES[i].xOffset,
                PICTURES[i].yOffset);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the directory has to be
        // restored here.
        cleanUp();
        throw;
    }
    process.restoreDirectory();
}

CursorSet::~CursorSet()
{
    cleanUp();
}

void CursorSet::cleanUp() noexcept
{
    for (std::unique_ptr<Cursor>& cursor : m_cursors)
        cursor.reset();
    SystemProcess::instance().restoreDirectory();
}
