#pragma once

// The word marks of the About dialog and the banner tiled over the empty game window.

#include <memory>
#include <string>
#include <vector>

namespace display {
class BitMap;
}

namespace artgen {

struct NamedPicture {
    std::string name;
    std::unique_ptr<display::BitMap> bitMap;
};

// "zel-logo.png" and the four libraries' logos: each name set on a plain plate.
std::vector<NamedPicture> logos();

// A quiet tile whose pattern runs on across its edges, so that tiles join without seams.
std::unique_ptr<display::BitMap> banner();

} // namespace artgen
