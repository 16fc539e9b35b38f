#pragma once

#include <cstdint>

// The one per-process source of the identifiers of records (unit stacks, moves, battle stacks):
// unsigned 32-bit and unique among live records for as long as fewer than about four thousand
// million have been made. Values start far above the small numbers of the game (0 for none,
// UnitId::RESERVED, the stack numbers of a setup, counts), so a small number sent back by
// mistake never names a record.
class IdCounter {
public:
    static constexpr uint32_t FIRST = 0x10000;

    static uint32_t next()
    {
        static uint32_t s_next = FIRST;
        uint32_t id = s_next++;
        if (s_next == 0)
            s_next = FIRST;
        return id;
    }
};
