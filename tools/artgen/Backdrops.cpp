/*
 * Sets each name of a table on a rounded plate cut out with alpha, and paints one opaque square
 * tile of crossing lines and dots. A plate is sized from its measured text before its sticker is
 * made, and the text goes into the colour layer before finish() cuts it out. The tile repeats
 * because the spacings of lines and dots both divide its side.
 */
#include "Backdrops.h"

#include "Sticker.h"
#include "Text.h"

#include "platform/display/BitMap.h"

namespace artgen {

namespace {

constexpr int LOGO_HEIGHT = 56;
constexpr int LOGO_MARGIN = 18;
constexpr int BANNER = 64;
constexpr int HATCH = 16;

struct WordMark {
    const char* file;
    const char* word;
    const char* face;
    uint16_t size;
    Rgb plate;
    Rgb ink;
};

constexpr WordMark WORD_MARKS[] = {
    {"zel-logo.png", "Zel", "DejaVu Serif Bold.font", 44, {30, 46, 86}, {232, 196, 64}},
    {"agg-logo.png", "AGG", "DejaVu Sans Bold.font", 34, {58, 60, 66}, {222, 222, 210}},
    {"boost-logo.png", "Boost", "DejaVu Sans Bold.font", 34, {38, 78, 118}, {230, 230, 220}},
    {"expat-logo.png", "Expat", "DejaVu Sans Bold.font", 34, {92, 62, 40}, {238, 222, 190}},
    {"lua-logo.png", "Lua", "DejaVu Sans Bold.font", 34, {32, 32, 112}, {236, 236, 230}},
};

std::unique_ptr<display::BitMap> wordMark(const WordMark& mark)
{
    const Font font(mark.face, mark.size);
    // The height is fixed and only the width follows the text: one 60 pixels wide gives a plate of
    // 96.
    const int width = textWidth(font, mark.word) + 2 * LOGO_MARGIN;
    Shape outline;
    outline.roundedRect(0, 0, width, LOGO_HEIGHT, 8);
    Sticker sticker(width, LOGO_HEIGHT, outline, mark.plate);
    writeText(sticker.colour(), font, LOGO_MARGIN, (LOGO_HEIGHT - lineHeight(font)) / 2, mark.word, mark.ink);
    return sticker.finish();
}

} // namespace

std::vector<NamedPicture> logos()
{
    std::vector<NamedPicture> pictures;
    for (const WordMark& mark : WORD_MARKS)
        pictures.push_back({mark.file, wordMark(mark)});
    return pictures;
}

std::unique_ptr<display::BitMap> banner()
{
    auto tile = newBitMap(BANNER, BANNER);
    Painter painter(*tile);
    painter.clear({70, 82, 98});
    Shape hatch;
    // Each c gives the lines y = x + c and y = c - x; the range -64 to 128 is what both directions
    // need to reach every corner. The ends lie outside the tile, so no bar end shows.
    for (int c = -BANNER; c <= 2 * BANNER; c += HATCH) {
        hatch.bar(-HATCH, c - HATCH, BANNER + HATCH, c + BANNER + HATCH, 1.0);
        hatch.bar(-HATCH, c + HATCH, BANNER + HATCH, c - BANNER - HATCH, 1.0);
    }
    painter.fill(hatch, {80, 93, 110});
    Shape dots;
    // Both loops include 0 and 64: a dot cut by one edge is completed by its other half at the
    // opposite edge of the next tile.
    for (int y = 0; y <= BANNER; y += 2 * HATCH)
        for (int x = 0; x <= BANNER; x += 2 * HATCH)
            dots.ellipse(x, y, 2.0, 2.0);
    painter.fill(dots, {90, 104, 122});
    return tile;
}

} // namespace artgen
