#pragma once

// What every image object is: its box in an Image record and the attributes of "imageclass".

#include <cstdint>

namespace ui {

struct Object;

struct Image {
    int16_t LeftEdge;
    int16_t TopEdge;
    int16_t Width;
    int16_t Height;
};

constexpr uint32_t IA_Left = 0x80020001;
constexpr uint32_t IA_Top = 0x80020002;
constexpr uint32_t IA_Width = 0x80020003;
constexpr uint32_t IA_Height = 0x80020004;
constexpr uint32_t IA_FGPen = 0x80020005;
constexpr uint32_t IA_BGPen = 0x80020006;

// The Image record of an image object; null for any other object.
Image* imageOf(Object* object) noexcept;

} // namespace ui
