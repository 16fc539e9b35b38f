/*
 * Lays the pictures out on one bitmap in two passes. Each method of Sheet that makes a block
 * measures it and returns a Section: a size and a function that paints it at a place given later.
 * layOut() then finds the places, allocates a bitmap that holds them all and calls the functions.
 * These refer to the fonts in Sheet and to the caller's pictures, so both must live until layOut()
 * returns. Painting goes through fillRect(), which clips to the bitmap, and place(), which does
 * not.
 */
#include "ContactSheet.h"

#include "Artwork.h"
#include "Nations.h"
#include "Sticker.h"
#include "Text.h"

#include "platform/display/BitMap.h"
#include "platform/display/Blend.h"

#include <algorithm>
#include <functional>
#include <string>

namespace artgen {

namespace {

constexpr int ZOOM = 4;
constexpr int GAP = 6;
// Room kept above a section's content for its title; LABEL is the column kept at the left for the
// names of its rows, which the logos and the banner do without.
constexpr int HEADING = 22;
constexpr int LABEL = 70;
// The limit at which layOut() starts a new shelf, not the final width: the bitmap is as wide as
// its longest shelf with the space after it.
constexpr int SHEET_WIDTH = 2360;
constexpr uint32_t SELECTED = 70;
constexpr Rgb SHEET{48, 48, 52};
constexpr Rgb WRITING{230, 230, 224};
constexpr Rgb HOT_SPOT{255, 0, 255};
// The marker's pens: the count in yellow over a black shadow, the moves left in black on white.
constexpr Rgb COUNT{255, 255, 0};
constexpr Rgb COUNT_SHADOW{0, 0, 0};
constexpr Rgb MOVES{0, 0, 0};
constexpr Rgb MOVES_BOX{255, 255, 255};
// Side of the square a sample marker is painted in. Unit pictures must fit into it, because
// place() does not clip.
constexpr int SCENE = 28;
constexpr int SCENE_ZOOM = 2;

// Markers as the map paints them, to see how the count, the moves left and the cargo sit on the
// pictures; an empty count or moves text is not shown.
struct MarkerSample {
    const char* unit;
    // The two cargo names go together: markerScene() tests only the first and then looks up both.
    const char* firstCargo;
    const char* secondCargo;
    const char* count;
    const char* moves;
    bool selected;
};

constexpr MarkerSample MARKERS[] = {
    {"Infantry", nullptr, nullptr, "3", "1", false},
    {"Transport", "Laded-Infantry", "Laded-Armor", "2", "2", false},
    {"Transport", "Laded-Infantry", "Laded-Armor", "2", "2", true},
    {"Carrier", "Laded-Fighter", "Laded-Fighter", "", "", false},
};

struct Fill {
    const char* name;
    Rgb colour;
};

// Sea and neutral must stay the first two entries, since the marker and pointer sections pick them
// by index. The nations follow in column order.
std::vector<Fill> mapFills()
{
    std::vector<Fill> fills = {{"sea", {102, 136, 255}}, {"neutral", {255, 248, 202}}};
    for (const Nation& nation : NATIONS)
        fills.push_back({nation.code, nation.colour});
    return fills;
}

// Packs the colour as an opaque A8R8G8B8 pixel: {255, 0, 255} becomes 0xFFFF00FF.
uint32_t word(Rgb colour)
{
    return 0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

// The pixel as a selected marker shows it: red, green and blue raised, alpha kept.
uint32_t brightened(uint32_t pixel)
{
    // Each channel is capped by itself so that it cannot carry into the next: 24 becomes 94, while
    // 200 would become 270 and stays at 255.
    const auto channel = [&](int shift) { return std::min<uint32_t>(((pixel >> shift) & 0xFF) + SELECTED, 255) << shift; };
    return (pixel & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// Overwrites the pixels without blending. The part of the rectangle above, below, left or right of
// the bitmap is cut off, so a frame may start at -1.
void fillRect(display::BitMap& sheet, int x, int y, int width, int height, Rgb colour)
{
    for (int row = std::max(y, 0); row < std::min(y + height, sheet.height()); ++row)
        std::fill(sheet.pixelRow(row) + std::max(x, 0), sheet.pixelRow(row) + std::min(x + width, sheet.width()), word(colour));
}

// The picture laid over the sheet at (x, y), each pixel zoom by zoom.
void place(display::BitMap& sheet, const display::BitMap& picture, int x, int y, int zoom, bool selected = false)
{
    // Nothing is clipped here: the caller must leave room for width * zoom by height * zoom pixels
    // from (x, y). Blending each pixel over what is already there lets the fill show through
    // transparent parts and soft rims.
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            const uint32_t pixel = selected ? brightened(picture.pixelRow(py)[px]) : picture.pixelRow(py)[px];
            for (int dy = 0; dy < zoom; ++dy) {
                uint32_t* row = sheet.pixelRow(y + py * zoom + dy) + x + px * zoom;
                for (int dx = 0; dx < zoom; ++dx)
                    row[dx] = display::blendOver(row[dx], pixel);
            }
        }
    }
}

// The pointer's pens in the pointer colours, pen 0 left out.
std::unique_ptr<display::BitMap> pointerColours(const display::BitMap& pens)
{
    auto picture = newBitMap(pens.width(), pens.height());
    for (int y = 0; y < pens.height(); ++y)
        for (int x = 0; x < pens.width(); ++x) {
            // Pens 0 and 1 have the same colour value, so the alpha alone tells them apart: pen 0
            // becomes 0, pen 1 opaque black. The pen indexes the colour table directly and must be
            // below 4.
            const uint8_t pen = pens.penRow(y)[x];
            picture->pixelRow(y)[x] = pen ? 0xFF000000u | POINTER_COLOURS[pen] : 0;
        }
    return picture;
}

// A block measured before it is painted. The function gets the bitmap and the block's top left
// corner, and has to stay within the width and height stated here, because the bitmap is sized
// from them.
struct Section {
    int width;
    int height;
    std::function<void(display::BitMap&, int, int)> draw;
};

// The picture of a kind and nation among the set's pictures in slot order.
const display::BitMap& pictureOf(const std::vector<NamedPicture>& images, const char* word, size_t nation)
{
    const auto& kinds = pictureKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const PictureKind& k) { return std::string(k.word) == word; });
    // Slots run kind by kind with five nations each, so kind 2 and nation 1 give 2 * 5 + 1 = 11.
    // The word must be one of pictureKinds(), otherwise the index lies past the set.
    return *images[size_t(kind - kinds.begin()) * std::size(NATIONS) + nation].bitMap;
}

// Owns the fonts the sections write with. The functions in the sections keep a pointer to this
// object, so it must neither move nor go away before they have run.
class Sheet {
public:
    Sheet()
        : m_heading("DejaVu Sans Bold.font", 14)
        , m_label("DejaVu Sans.font", 12)
        , m_count("DejaVu Sans Bold.font", 14)
        , m_moves("DejaVu Sans Condensed.font", 12)
    {
    }

    Section markerSection(const std::vector<NamedPicture>& images) const
    {
        // One cell holds all samples of a nation, each at 2:1 and at 1:1 beside it: 4 * (56 + 6 +
        // 28 + 6) = 384 pixels.
        const int cell = int(std::size(MARKERS)) * (SCENE_ZOOM * SCENE + GAP + SCENE + GAP);
        const int row = SCENE_ZOOM * SCENE + GAP;
        const int nations = int(std::size(NATIONS));
        // The measures are copied into the function, as they are gone when it runs; the pictures
        // are only referred to.
        return {LABEL + nations * cell, HEADING + 2 * row, [=, &images, this](display::BitMap& sheet, int x, int y) {
                    writeText(sheet, m_heading, x, y + 2, "Markers (count, moves left, cargo; the third selected)", WRITING);
                    for (int r = 0; r < 2; ++r) {
                        const int top = y + HEADING + r * row;
                        writeText(sheet, m_label, x, top + GAP, r ? "own land" : "sea", WRITING);
                        for (int n = 0; n < nations; ++n) {
                            // The upper row shows every nation's markers over the sea, the lower
                            // one over the nation's own colour, where picture and land are
                            // closest.
                            const Rgb fill = r ? NATIONS[n].colour : mapFills()[0].colour;
                            int left = x + LABEL + n * cell;
                            fillRect(sheet, left, top, cell, row - 2, fill);
                            for (const MarkerSample& sample : MARKERS) {
                                // The marker is composed once at 1:1 and then enlarged, so that
                                // the texts on it grow with the picture instead of being set at
                                // another size.
                                const auto scene = markerScene(images, sample, size_t(n), fill);
                                place(sheet, *scene, left + GAP / 2, top + GAP / 2, SCENE_ZOOM);
                                place(sheet, *scene, left + GAP / 2 + SCENE_ZOOM * SCENE + GAP, top + GAP / 2, 1);
                                left += SCENE_ZOOM * SCENE + GAP + SCENE + GAP;
                            }
                        }
                    }
                }};
    }

    Section kind(const PictureKind& kind, const std::vector<const display::BitMap*>& pictures) const
    {
        // The first picture sets the cell size for the whole kind, so all nations' pictures of a
        // kind must have its size and the list must not be empty.
        const int w = pictures.front()->width();
        const int h = pictures.front()->height();
        // Room for the picture at 4:1, a gap, the picture at 1:1 and a gap to the next cell: a 20
        // by 20 picture takes 118 by 86.
        const int cell = ZOOM * w + GAP + w + 2 * GAP;
        const int row = ZOOM * h + GAP;
        const std::vector<Fill> fills = mapFills();
        // Copies the kind and the list of pointers, both of which may be gone when the function
        // runs; the bitmaps still belong to the caller's set.
        return {LABEL + int(pictures.size()) * cell, HEADING + int(fills.size()) * row,
            [=, this](display::BitMap& sheet, int x, int y) {
                writeText(sheet, m_heading, x, y + 2, kind.word, WRITING);
                for (size_t f = 0; f < fills.size(); ++f) {
                    const int top = y + HEADING + int(f) * row;
                    writeText(sheet, m_label, x, top + GAP, fills[f].name, WRITING);
                    fillRect(sheet, x + LABEL, top, int(pictures.size()) * cell, row - 2, fills[f].colour);
                    for (size_t n = 0; n < pictures.size(); ++n) {
                        const int left = x + LABEL + int(n) * cell + GAP / 2;
                        place(sheet, *pictures[n], left, top + GAP / 2, ZOOM);
                        place(sheet, *pictures[n], left + ZOOM * w + GAP, top + GAP / 2, 1);
                        // The brightened copy goes under the 1:1 one, in the space that the height
                        // of the 4:1 picture leaves free beside it.
                        if (kind.marker)
                            place(sheet, *pictures[n], left + ZOOM * w + GAP, top + GAP / 2 + h + GAP, 1, true);
                    }
                }
            }};
    }

    Section pointerSection(const std::vector<PointerPicture>& pointers) const
    {
        const std::vector<Fill> fills = {mapFills()[0], mapFills()[1], {"map", {136, 136, 136}}};
        int width = LABEL;
        int height = 0;
        for (const PointerPicture& pointer : pointers) {
            // This sum has to match the steps of left in the function below. Pointers may differ
            // in size: widths add up, while the tallest sets the height of all rows.
            width += ZOOM * pointer.pens->width() + pointer.pens->width() + 3 * GAP;
            height = std::max(height, ZOOM * pointer.pens->height() + 2 * GAP);
        }
        return {width, HEADING + int(fills.size()) * height, [=, &pointers, this](display::BitMap& sheet, int x, int y) {
                    writeText(sheet, m_heading, x, y + 2, "Pointers (hot spot framed)", WRITING);
                    for (size_t f = 0; f < fills.size(); ++f) {
                        const int top = y + HEADING + int(f) * height;
                        writeText(sheet, m_label, x, top + GAP, fills[f].name, WRITING);
                        fillRect(sheet, x + LABEL, top, width - LABEL, height - 2, fills[f].colour);
                        int left = x + LABEL + GAP;
                        for (const PointerPicture& pointer : pointers) {
                            const auto picture = pointerColours(*pointer.pens);
                            place(sheet, *picture, left, top + GAP, ZOOM);
                            // The hot spot is scaled like the picture: at (8, 8) its enlarged
                            // pixel starts 32 to the right of and 32 below the picture's corner.
                            frameHotSpot(sheet, left + ZOOM * pointer.hotX, top + GAP + ZOOM * pointer.hotY);
                            place(sheet, *picture, left + ZOOM * picture->width() + GAP, top + GAP, 1);
                            left += ZOOM * picture->width() + picture->width() + 3 * GAP;
                        }
                    }
                }};
    }

    Section logoSection(const std::vector<NamedPicture>& logos) const
    {
        int width = 0;
        int height = 0;
        for (const NamedPicture& logo : logos) {
            width += logo.bitMap->width() + GAP;
            height = std::max(height, logo.bitMap->height());
        }
        // x is the function's own copy, so it can serve as the running left edge without moving
        // any other section.
        return {width, HEADING + height, [=, &logos, this](display::BitMap& sheet, int x, int y) {
                    writeText(sheet, m_heading, x, y + 2, "Logos", WRITING);
                    for (const NamedPicture& logo : logos) {
                        place(sheet, *logo.bitMap, x, y + HEADING, 1);
                        x += logo.bitMap->width() + GAP;
                    }
                }};
    }

    Section bannerSection(const display::BitMap& banner) const
    {
        // Nine copies edge to edge, without a gap, so that a break in the pattern would show at
        // the joins in both directions.
        return {3 * banner.width(), HEADING + 3 * banner.height(), [&banner, this](display::BitMap& sheet, int x, int y) {
                    writeText(sheet, m_heading, x, y + 2, "Banner", WRITING);
                    for (int ty = 0; ty < 3; ++ty)
                        for (int tx = 0; tx < 3; ++tx)
                            place(sheet, banner, x + tx * banner.width(), y + HEADING + ty * banner.height(), 1);
                }};
    }

private:
    // The marker painted at (0, 0) over the fill: picture and count, moves-left box, cargo.
    std::unique_ptr<display::BitMap> markerScene(
        const std::vector<NamedPicture>& images, const MarkerSample& sample, size_t nation, Rgb fill) const
    {
        // The order of painting decides what covers what: the fill, the unit, the count, the moves
        // box and last the cargo.
        auto scene = newBitMap(SCENE, SCENE);
        fillRect(*scene, 0, 0, SCENE, SCENE, fill);
        const display::BitMap& unit = pictureOf(images, sample.unit, nation);
        place(*scene, unit, 0, 0, 1, sample.selected);
        const std::string count = sample.count;
        if (!count.empty()) {
            const int tw = textWidth(m_count, count), th = lineHeight(m_count);
            // The count is centred at the bottom of the unit's picture, not of the scene. With a
            // picture 24 wide and a text 9 wide it starts at 7; a text larger than the picture
            // starts at 0 instead of at a negative place.
            const int dx = unit.width() >= tw ? (unit.width() - tw) / 2 : 0;
            const int dy = unit.height() >= th ? unit.height() - th : 0;
            // The shadow is two copies of the text, shifted by one and two pixels; the yellow text
            // must come after them to lie on top.
            writeText(*scene, m_count, dx + 1, dy + 1, count, COUNT_SHADOW);
            writeText(*scene, m_count, dx + 2, dy + 2, count, COUNT_SHADOW);
            writeText(*scene, m_count, dx, dy, count, COUNT);
        }
        const std::string moves = sample.moves;
        if (!moves.empty()) {
            // The box is two pixels wider than the text, which starts at 1 and so has a white
            // column on either side.
            fillRect(*scene, 0, 0, textWidth(m_moves, moves) + 2, lineHeight(m_moves), MOVES_BOX);
            writeText(*scene, m_moves, 1, 0, moves, MOVES);
        }
        if (sample.firstCargo) {
            const display::BitMap& first = pictureOf(images, sample.firstCargo, nation);
            const display::BitMap& second = pictureOf(images, sample.secondCargo, nation);
            // The cargo stands in the lower corners of the unit's picture, the first left and the
            // second right, and brightens with its carrier.
            place(*scene, first, 0, unit.height() - first.height(), 1, sample.selected);
            place(*scene, second, unit.width() - second.width(), unit.height() - first.height(), 1, sample.selected);
        }
        return scene;
    }

    static void frameHotSpot(display::BitMap& sheet, int x, int y)
    {
        // The frame lies just outside the enlarged pixel, so its colour stays visible: 6 by 6
        // around 4 by 4, with the corners belonging to the top and bottom lines.
        fillRect(sheet, x - 1, y - 1, ZOOM + 2, 1, HOT_SPOT);
        fillRect(sheet, x - 1, y + ZOOM, ZOOM + 2, 1, HOT_SPOT);
        fillRect(sheet, x - 1, y, 1, ZOOM, HOT_SPOT);
        fillRect(sheet, x + ZOOM, y, 1, ZOOM, HOT_SPOT);
    }

    Font m_heading;
    Font m_label;
    Font m_count;
    Font m_moves;
};

// Shelves: sections left to right, a new shelf when the next would pass the sheet's width.
std::unique_ptr<display::BitMap> layOut(const std::vector<Section>& sections)
{
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = GAP, y = GAP, shelf = 0, width = 0;
    for (const Section& section : sections) {
        // The test for x > GAP lets a section wider than the limit stand alone on a shelf, without
        // leaving an empty shelf before it. After a section 1990 wide x is 6 + 1990 + 18 = 2014,
        // so one 346 wide still fits and one 347 wide moves down.
        if (x > GAP && x + section.width > SHEET_WIDTH) {
            x = GAP;
            y += shelf + 2 * GAP;
            shelf = 0;
        }
        places.push_back({x, y});
        x += section.width + 3 * GAP;
        width = std::max(width, x);
        // The tallest section so far sets how far the next shelf moves down, and for the last
        // shelf the height of the bitmap.
        shelf = std::max(shelf, section.height);
    }
    auto sheet = newBitMap(width, y + shelf + GAP);
    // Must come before the sections, which blend over it; it also makes the whole bitmap opaque.
    fillRect(*sheet, 0, 0, sheet->width(), sheet->height(), SHEET);
    for (size_t i = 0; i < sections.size(); ++i)
        sections[i].draw(*sheet, places[i].x, places[i].y);
    return sheet;
}

} // namespace

std::unique_ptr<display::BitMap> contactSheet(const std::vector<NamedPicture>& images,
    const std::vector<PointerPicture>& pointers, const std::vector<NamedPicture>& logos,
    const display::BitMap& banner)
{
    // Declared before the sections and alive until layOut() has returned, as their functions use
    // its fonts.
    const Sheet sheet;
    std::vector<Section> sections;
    const size_t nations = std::size(NATIONS);
    // Takes the set apart by the same slot rule as pictureOf(): five neighbouring pictures make
    // one kind. The set must therefore hold five for each entry of pictureKinds().
    for (size_t kind = 0; kind < pictureKinds().size(); ++kind) {
        std::vector<const display::BitMap*> pictures;
        for (size_t n = 0; n < nations; ++n)
            pictures.push_back(images[kind * nations + n].bitMap.get());
        sections.push_back(sheet.kind(pictureKinds()[kind], pictures));
    }
    sections.push_back(sheet.markerSection(images));
    sections.push_back(sheet.pointerSection(pointers));
    sections.push_back(sheet.logoSection(logos));
    sections.push_back(sheet.bannerSection(banner));
    return layOut(sections);
}

} // namespace artgen
