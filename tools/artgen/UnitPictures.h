#pragma once

// The unit pictures: a silhouette of the unit on a plate of its nation's colour, rimmed in
// near-black so that it stands out from its own nation's land and from the sea.

#include "Nations.h"

#include <memory>

namespace display {
class BitMap;
}

namespace artgen {

enum class UnitKind { Infantry, Armor, AAGun, Complex, NewComplex, Fighter, Bomber, Battleship, Submarine,
    Transport, Carrier };

// The unit picture, 24 by 24.
std::unique_ptr<display::BitMap> unitPicture(UnitKind kind, const Nation& nation);
// The unit carried as cargo, 12 by 12: infantry, armour, anti-aircraft gun or fighter only.
std::unique_ptr<display::BitMap> ladedPicture(UnitKind kind, const Nation& nation);

} // namespace artgen
