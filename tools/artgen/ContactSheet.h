#pragma once

// One picture for people to look at the artwork as players see it: every picture at 1:1 and 4:1
// over the fills of the map it stands on, the marker pictures also brightened as a selected marker
// is, the pointers with their hot spots, the logos and the banner tiled.

#include "Backdrops.h"
#include "Pointers.h"

namespace artgen {

std::unique_ptr<display::BitMap> contactSheet(const std::vector<NamedPicture>& images,
    const std::vector<PointerPicture>& pointers, const std::vector<NamedPicture>& logos,
    const display::BitMap& banner);

} // namespace artgen
