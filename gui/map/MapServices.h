#pragma once

#include <cstddef>

class Color;
class Cursor;
class Font;

// What the map and everything drawn on it take from the client: its numbered pens and fonts and
// its cursors. None of them is owned by the caller; each lives longer than the map.
class MapServices {
public:
    virtual ~MapServices() = default;

    // Entry 0 to 31 of the pen table; not checked.
    virtual const Color* getPen(size_t index) const = 0;
    // Entry 0 to 12 of the font table; not checked.
    virtual const Font* getFont(size_t index) const = 0;
    // 0 Select, 1 MoveEast, 2 MoveWest, 3 MoveFrom, 4 MoveTo, 5 UnloadTo; null where the client
    // has no cursors.
    virtual const Cursor* getCursor(int number) const = 0;
};
