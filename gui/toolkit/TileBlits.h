#pragma once

#include <algorithm>
#include <cstdint>

// One copy of a tiled fill: from the tile, or from the part of the destination already filled.
struct TileBlit {
    bool fromTile;
    int32_t srcX;
    int32_t srcY;
    int32_t destX;
    int32_t destY;
    int32_t width;
    int32_t height;

    bool operator==(const TileBlit&) const = default;
};

// Hands `blit` the copies that fill the inclusive rectangle with a tile of tileWidth x
// tileHeight (each at least 1) so that the point at offset (x, y) from the layer's origin shows
// tile pixel (x mod tileWidth, y mod tileHeight), the rectangle's corner being at the offsets
// given: at most four copies from the tile make the first period, then the filled part is
// doubled across and then down. Nothing is drawn outside the rectangle, no copy overlaps its
// source, nothing is allocated.
template <typename Blit>
void forEachTileBlit(uint32_t tileWidth, uint32_t tileHeight, int32_t minX, int32_t minY, int32_t maxX,
    int32_t maxY, int32_t offsetX, int32_t offsetY, Blit&& blit)
{
    const auto tw = static_cast<int32_t>(tileWidth);
    const auto th = static_cast<int32_t>(tileHeight);
    const auto sx = static_cast<int32_t>(static_cast<uint32_t>(offsetX) % tileWidth);
    const auto sy = static_cast<int32_t>(static_cast<uint32_t>(offsetY) % tileHeight);
    const int32_t rw = maxX - minX + 1;
    const int32_t rh = maxY - minY + 1;
    if (rw <= 0 || rh <= 0)
        return;

    const int32_t w0 = std::min(rw, tw - sx);
    const int32_t h0 = std::min(rh, th - sy);
    const int32_t x1 = minX + w0;
    const int32_t y1 = minY + h0;
    const int32_t w1 = std::min(maxX - x1 + 1, sx);
    const int32_t h1 = std::min(maxY - y1 + 1, sy);
    blit(TileBlit{true, sx, sy, minX, minY, w0, h0});
    if (w1 > 0)
        blit(TileBlit{true, 0, sy, x1, minY, w1, h0});
    if (h1 > 0) {
        blit(TileBlit{true, sx, 0, minX, y1, w0, h1});
        if (w1 > 0)
            blit(TileBlit{true, 0, 0, x1, y1, w1, h1});
    }

    const int32_t filledHeight = std::min(rh, th);
    for (int32_t x = minX + tw, w = std::min(tw, maxX - x + 1); x <= maxX;) {
        blit(TileBlit{false, minX, minY, x, minY, w, filledHeight});
        x += w;
        w = std::min(2 * w, maxX - x + 1);
    }
    for (int32_t y = minY + th, h = std::min(th, maxY - y + 1); y <= maxY;) {
        blit(TileBlit{false, minX, minY, minX, y, rw, h});
        y += h;
        h = std::min(2 * h, maxY - y + 1);
    }
}
