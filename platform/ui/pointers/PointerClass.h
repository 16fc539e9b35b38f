#pragma once

// pointerclass: a mouse pointer made from a bitmap of pens. Pen 0 is transparent and pens 1 to 3
// show in the screen's pointer colours, pens 17 to 19; the hot spot lies at minus the offsets.
// The layer has its own normal arrow and busy clock, 16 x 16 in the same pens.

#include <cstdint>
#include <memory>

namespace display {
class BitMap;
}

namespace ui {

struct Object;
struct Screen;

inline constexpr const char* POINTER_CLASS_NAME = "pointerclass";

constexpr uint32_t POINTERA_BitMap = 0x80039001;  // a pen bitmap, kept by the caller
constexpr uint32_t POINTERA_XOffset = 0x80039002; // the picture's corner relative to the hot spot
constexpr uint32_t POINTERA_YOffset = 0x80039003;
constexpr uint32_t POINTERA_WordWidth = 0x80039004; // (width + 15) / 16
constexpr uint32_t POINTERA_XResolution = 0x80039005;
constexpr uint32_t POINTERA_YResolution = 0x80039006;
constexpr uint32_t POINTERXRESN_SCREENRES = 4;
constexpr uint32_t POINTERYRESN_SCREENRES = 4;

// The first of the three pointer pens of a screen.
constexpr uint32_t POINTER_FIRST_PEN = 17;

// A pointer as a display shows it: 32-bit pixels (transparent where pen 0 is) and its hot spot.
struct PointerImage {
    std::unique_ptr<display::BitMap> pixels;
    int hotX = 0;
    int hotY = 0;
};

// The pointer object (null: the normal arrow) in the colours of the screen; no pixels when the
// object is no pointer or has no bitmap, or no memory is left.
PointerImage pointerImage(Object* pointer, const Screen* screen);
// The busy pointer in the colours of the screen.
PointerImage busyPointerImage(const Screen* screen);

} // namespace ui
