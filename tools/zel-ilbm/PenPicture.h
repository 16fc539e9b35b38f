#pragma once

// Pen pictures drawn as text, so that a person can read them: one line per row, the digits 0 to
// 9 as pens and '.' as pen 0.

#include <memory>
#include <string>

namespace display {
class BitMap;
}

namespace ilbm {

// The rows of the text picture as a pen bitmap of that depth (1 to 8). Throws
// std::invalid_argument for an empty or unreadable picture, rows of different lengths, another
// character or a pen the depth cannot hold.
std::unique_ptr<display::BitMap> readPenPicture(const std::string& path, int depth);

} // namespace ilbm
