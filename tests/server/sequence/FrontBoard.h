#pragma once

#include "tests/support/SmallBoard.h"

#include <cstdint>
#include <utility>
#include <vector>

// A small front for the combat movement, Germany to move, no units:
//   German land 10 (home) and 11 (coast); British land 20, 21, 22, 23; neutral land 30, 31;
//   sea zones 40 (off the coast), 41 and 42.
//   10 borders 11, 20, 21, 30, 31; 20 borders 21; 11 borders 40; 40 borders 22, 23, 41, 42;
//   41 and 42 each border 22, 23 and 31.
// Every land is worth 2; treasuries 30; turn order 1, 4, 2, 5, 6.
class FrontBoard : public SmallBoard {
public:
    FrontBoard()
    {
        for (uint32_t home : {10, 11})
            land(home, NationId::GERMANY, 2);
        for (uint32_t front : {20, 21, 22, 23})
            land(front, NationId::UNITED_KINGDOM, 2);
        for (uint32_t neutral : {30, 31})
            land(neutral, NationId::NEUTRAL, 2);
        for (uint32_t zone : {40, 41, 42})
            sea(zone);
        for (auto [first, second] : std::vector<std::pair<uint32_t, uint32_t>>{
                 {10, 11}, {10, 20}, {10, 21}, {10, 30}, {10, 31}, {20, 21}, {11, 40}, {40, 22}, {40, 23}, {40, 41},
                 {40, 42}, {41, 22}, {41, 23}, {41, 31}, {42, 22}, {42, 23}, {42, 31}})
            border(first, second);
    }
};
