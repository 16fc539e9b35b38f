#pragma once

#include "tests/support/SmallBoard.h"

#include <cstdint>

// A small board for movement: German land 1 on the west shore of a lane of sea zones
// 100, 101, ... (each bordering the next), British land 2 on its east shore, and Japanese land 3
// with no border. No units; treasuries 30; turn order 1, 4, 2, 5, 6.
class SeaLaneBoard : public SmallBoard {
public:
    explicit SeaLaneBoard(uint32_t zones)
    {
        land(1, NationId::GERMANY, 1);
        land(2, NationId::UNITED_KINGDOM, 1);
        land(3, NationId::JAPAN, 1);
        for (uint32_t zone = 0; zone < zones; ++zone) {
            sea(100 + zone);
            if (zone > 0)
                border(99 + zone, 100 + zone);
        }
        border(1, 100);
        border(2, 99 + zones);
    }
};
