#pragma once

#include "tests/support/SmallBoard.h"

#include <cstdint>
#include <utility>

// A small coast for the non-combat movement, Germany to move:
//   land 1 (Germany, 2) - 3 (Germany, 1) - 4 (Japan, 1); 1 - 5 (neutral); 3 - 6 (United Kingdom, 1) - 2
//   (United Kingdom, 1)
//   sea 100 borders 1, 3, 6 and 101; sea 101 borders 4, 100 and 102; sea 102 borders 2 and 101.
// No units; treasuries 30; turn order Germany, United Kingdom, Japan, United States, Soviet Union.
class CoastBoard : public SmallBoard {
public:
    CoastBoard()
    {
        land(1, NationId::GERMANY, 2);
        land(3, NationId::GERMANY, 1);
        land(4, NationId::JAPAN, 1);
        land(5, NationId::NEUTRAL, 0);
        land(6, NationId::UNITED_KINGDOM, 1);
        land(2, NationId::UNITED_KINGDOM, 1);
        for (uint32_t zone : {100u, 101u, 102u})
            sea(zone);
        for (auto [first, second] : {std::pair{1u, 3u}, {3u, 4u}, {1u, 5u}, {3u, 6u}, {6u, 2u}, {1u, 100u},
                                     {3u, 100u}, {6u, 100u}, {100u, 101u}, {4u, 101u}, {101u, 102u}, {2u, 102u}})
            border(first, second);
    }
};
