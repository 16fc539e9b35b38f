/*
 * Paints a test picture that exercises the display layer: pens, patterns, lines, AGG shapes,
 * blits, masks, overlapping copies and layers. drawTestCard loads the palette, clears the card and
 * calls one function per subject, each working in its own area of a grid of 80-pixel cells. Pen
 * drawing goes through one shared RastPort, whose pen, pattern and draw mode carry over from one
 * function to the next. AGG writes straight into the bitmap's memory and the blits go through
 * BlitArgs, so neither depends on that state.
 */
#include "TestCard.h"

#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/ColorMap.h"
#include "platform/display/Layer.h"
#include "platform/display/PixFmt.h"
#include "platform/display/RastPort.h"

#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace demo {

namespace {

using display::BitMap;

// Only the cells' origins follow from this; the offsets and sizes inside them are plain numbers
// that suit 80.
constexpr int CELL = 80;

// The game's first four pens, then four of our own.
constexpr uint32_t gun(uint32_t value)
{
    // Repeats an 8-bit value in all four bytes, giving the full 32-bit colour component the
    // palette calls take: 136, or 0x88, becomes 0x88888888.
    return value * 0x01010101u;
}
// clang-format off
constexpr uint32_t PALETTE[] = {
    8u << 16,
    gun(136), gun(136), gun(136),
    gun(0),   gun(0),   gun(0),
    gun(255), gun(255), gun(255),
    gun(102), gun(136), gun(255),
    gun(220), gun(40),  gun(40),
    gun(40),  gun(170), gun(60),
    gun(240), gun(210), gun(30),
    gun(20),  gun(110), gun(120),
    0,
};
// clang-format on

std::unique_ptr<BitMap> argbBitMap(int width, int height)
{
    auto bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
    // A failed allocation ends here, so callers use the result without a null check.
    if (!bitMap)
        throw std::bad_alloc();
    return bitMap;
}

// Asks colour(x, y) for each pixel, row by row. The result is stored as it is, so it must be a
// whole 0xAARRGGBB value, alpha included.
template <typename Colour>
std::unique_ptr<BitMap> picture(int width, int height, Colour colour)
{
    auto bitMap = argbBitMap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitMap->pixelRow(y)[x] = colour(x, y);
    return bitMap;
}

// Copies the whole of the source. The alpha byte takes part only when alpha is set, and a mask, if
// given, must cover the full source size.
void blit(const BitMap& source, BitMap& dest, int destX, int destY, bool alpha = false,
    const uint8_t* mask = nullptr)
{
    display::BlitArgs args;
    args.source = &source;
    args.dest = &dest;
    args.destX = destX;
    args.destY = destY;
    args.width = source.width();
    args.height = source.height();
    args.useSrcAlpha = alpha;
    args.maskPlane = mask;
    display::bltBitMap(args);
}

// Source and destination are the same bitmap and may overlap, so it relies on bltBitMap to read
// pixels before they are overwritten.
void copyWithin(BitMap& bitMap, int srcX, int srcY, int destX, int destY, int width, int height)
{
    display::BlitArgs args;
    args.source = &bitMap;
    args.dest = &bitMap;
    args.srcX = srcX;
    args.srcY = srcY;
    args.destX = destX;
    args.destY = destY;
    args.width = width;
    args.height = height;
    display::bltBitMap(args);
}

// An AGG drawing chain over the bitmap's own memory, so the bitmap must outlive it. It should not
// be copied: the renderers of a copy would still point into the first object.
struct Agg {
    explicit Agg(BitMap& bitMap)
        : buffer(bitMap.memory(), bitMap.width(), bitMap.height(), bitMap.bytesPerRow())
        , pixels(buffer)
        , base(pixels)
        , solid(base)
    {
    }
    // Takes any AGG vertex source, here an ellipse, a path and a stroke. Each call renders at
    // once, so later shapes blend over earlier ones.
    template <typename Path>
    void fill(Path& path, agg::rgba8 colour)
    {
        rasterizer.reset();
        rasterizer.add_path(path);
        solid.color(colour);
        agg::render_scanlines(rasterizer, scanline, solid);
    }

    // Each of the first four members is built on the one before it, and members are constructed in
    // the order declared here, so that order must stay.
    agg::rendering_buffer buffer;
    display::PixFmt pixels;
    agg::renderer_base<display::PixFmt> base;
    agg::renderer_scanline_aa_solid<agg::renderer_base<display::PixFmt>> solid;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
};

// Palette stripes, and an obtained pen beside them.
void drawPens(display::RastPort& rp, display::ColorMap& colorMap)
{
    for (int pen = 0; pen < 8; ++pen) {
        rp.setAPen(pen);
        // Both corners are included: pen 0 fills columns 4 to 11 and pen 7 columns 60 to 67, with
        // no gaps between stripes.
        rp.rectFill(4 + pen * 8, 8, 11 + pen * 8, 60);
    }
    rp.setAPen(colorMap.obtainBestPen(gun(255), gun(136), gun(0)));
    rp.rectFill(4, 64, 75, 75);
}

void drawPatterns(display::RastPort& rp)
{
    static const uint16_t GHOST[] = {0x8888, 0x2222};
    static const uint16_t CHECKS[] = {0xF0F0, 0xF0F0, 0xF0F0, 0xF0F0, 0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F};
    rp.setAPen(2);
    rp.rectFill(CELL + 4, 4, CELL + 75, 36);
    rp.setABPenDrMd(1, 0, display::JAM1);
    // The second argument is the base-2 logarithm of the pattern's rows: 1 for these two, 3 for
    // the eight of CHECKS. Under JAM1 the zero bits leave the white fill showing; under JAM2 below
    // they are painted in pen 6.
    rp.setAfPt(GHOST, 1);
    rp.rectFill(CELL + 4, 4, CELL + 75, 36);
    rp.setABPenDrMd(3, 6, display::JAM2);
    rp.setAfPt(CHECKS, 3);
    rp.rectFill(CELL + 4, 42, CELL + 75, 75);
    // Without this the later fills through the shared port would come out patterned. The JAM2 mode
    // stays set.
    rp.setAfPt(nullptr, 0);
}

void drawLines(display::RastPort& rp)
{
    const int left = 2 * CELL + 4, right = 3 * CELL - 5;
    rp.setAPen(1);
    rp.move(left, 4);
    rp.draw(right, 4);
    rp.draw(right, 75);
    rp.draw(left, 75);
    rp.draw(left, 4);
    rp.setAPen(4);
    for (int i = 0; i <= 8; ++i) {
        // Drawing leaves the position at the line's end, so each ray has to move back to the
        // centre first.
        rp.move(left + 36, 40);
        rp.draw(left + i * 9, 8);
        rp.move(left + 36, 40);
        rp.draw(left + i * 9, 71);
    }
}

void drawShapes(BitMap& card)
{
    Agg agg(card);
    agg::ellipse disc(3 * CELL + 40, 40, 30, 30, 48);
    agg.fill(disc, agg::rgba8(102, 136, 255, 255));
    agg::path_storage line;
    line.move_to(3 * CELL + 6, 70);
    line.line_to(3 * CELL + 40, 12);
    line.line_to(3 * CELL + 74, 70);
    // The stroke reads the path by reference while it is being rendered, so the path must stay
    // alive until the fill is done.
    agg::conv_stroke<agg::path_storage> stroke(line);
    stroke.width(5.0);
    agg.fill(stroke, agg::rgba8(220, 40, 40, 160));
}

// A translucent square: its left half by AGG, its right half by a blit; they meet without a seam.
void drawTranslucency(BitMap& card, display::RastPort& rp)
{
    for (int y = 0; y < CELL; ++y) {
        // Blue turns to red down the cell. With 80 rows y * 3 peaks at 237; a CELL above 86 would
        // take it past 255 and spill into the neighbouring byte.
        rp.setAPenColor(0xFF000000 | uint32_t(y * 3) << 16 | uint32_t(255 - y * 3));
        rp.rectFill(0, CELL + y, CELL - 1, CELL + y);
    }
    Agg agg(card);
    const agg::rgba8 colour(240, 210, 30, 140);
    agg::path_storage half;
    // The edges lie on whole pixels, so the column at x = 40 gets no partial coverage and the blit
    // can begin exactly there.
    half.move_to(10, CELL + 10);
    half.line_to(40, CELL + 10);
    half.line_to(40, CELL + 70);
    half.line_to(10, CELL + 70);
    half.close_polygon();
    agg.fill(half, colour);
    // The same colour as the AGG half, packed: 0x8C is alpha 140, then 240, 210 and 30.
    const auto other = picture(30, 60, [](int, int) { return 0x8CF0D21Eu; });
    blit(*other, card, 40, CELL + 10, true);
}

// A red picture whose alpha ramps from 0 to 255, over checks.
void drawAlphaRamp(BitMap& card)
{
    const auto checks
        = picture(72, 72, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xFFFFFFFFu : 0xFF404040u; });
    blit(*checks, card, CELL + 4, CELL + 4);
    // Dividing by 71, the last column, makes the ramp reach both ends: x = 0 gives 0, x = 35 gives
    // 125 and x = 71 gives 255.
    const auto ramp = picture(72, 72, [](int x, int) { return uint32_t(x * 255 / 71) << 24 | 0xDC2828u; });
    blit(*ramp, card, CELL + 4, CELL + 4, true);
}

// Stripes through a diamond-shaped mask, 33 pixels wide (rows of 6 bytes).
void drawMasked(BitMap& card)
{
    // Mask rows are padded to whole 16-bit words: (33 + 15) / 16 is 3 words, or 6 bytes.
    constexpr int SIZE = 33, ROW = ((SIZE + 15) / 16) * 2;
    const auto stripes
        = picture(SIZE, SIZE, [](int x, int) { return (x / 3) % 2 ? 0xFF1E6E78u : 0xFFF0D21Eu; });
    uint8_t mask[SIZE * ROW] = {};
    // The highest bit of a byte is its leftmost pixel, so x = 10 sets 0x20 in byte 1. Row 0 has
    // only x = 16 set, while row 16 is set right across, up to x = 32 in byte 4.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (std::abs(x - 16) + std::abs(y - 16) <= 16)
                mask[y * ROW + x / 8] |= uint8_t(0x80 >> (x % 8));
    blit(*stripes, card, 2 * CELL + 4, CELL + 4, false, mask);
    blit(*stripes, card, 2 * CELL + 40, CELL + 40, false, mask);
}

// A two-plane arrow in pens 0 to 3, copied pen for pen, then shown in the screen's colours.
void drawPenPicture(BitMap& card)
{
    auto arrow = display::allocBitMap(16, 16, 2);
    auto copy = display::allocBitMap(16, 16, 2);
    if (!arrow || !copy)
        throw std::bad_alloc();
    // Pen 1 draws the left side, the diagonal and the bottom row. Inside, pen 3 falls where x + y
    // divides by 3, as at (1, 2), and pen 2 elsewhere, as at (1, 3).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x <= y && x < 12; ++x)
            arrow->penRow(y)[x] = x == 0 || x == y || y == 15 ? 1 : (x + y) % 3 == 0 ? 3 : 2;
    blit(*arrow, *copy, 0, 0);
    for (int i = 0; i < 3; ++i)
        blit(*copy, card, 3 * CELL + 8 + i * 22, CELL + 8 + i * 20);
}

// A motif copied over itself to the right and down, then tiled by doubling.
void drawSelfCopies(BitMap& card, display::RastPort& rp)
{
    rp.setAPen(5);
    rp.rectFill(4, 2 * CELL + 4, 19, 2 * CELL + 19);
    rp.setAPen(6);
    rp.rectFill(8, 2 * CELL + 8, 15, 2 * CELL + 15);
    // The copy is shifted by 6 each way, so 10 by 10 pixels of it overlap its source. A plain
    // top-down copy would read pixels it had already replaced.
    copyWithin(card, 4, 2 * CELL + 4, 10, 2 * CELL + 10, 16, 16);
    copyWithin(card, 10, 2 * CELL + 10, 4, 2 * CELL + 40, 16, 16);
    rp.setAPen(3);
    rp.rectFill(4, 2 * CELL + 62, 11, 2 * CELL + 69);
    rp.setAPen(2);
    rp.rectFill(6, 2 * CELL + 64, 9, 2 * CELL + 67);
    // The source always starts at x = 4 and width equals the part already tiled, so it ends just
    // where the copy begins. The steps are 8 pixels at 12, 16 at 20, 32 at 36, then 8 at 68, where
    // min stops the row before 76.
    for (int x = 12, width = 8; x < 76; x += width, width *= 2)
        copyWithin(card, 4, 2 * CELL + 62, x, 2 * CELL + 62, std::min(width, 76 - x), 8);
}

// A layer inset in the cell: a fill and a blit both reach past it and are cut at its edges.
void drawLayer(BitMap& card)
{
    auto info = display::newLayerInfo();
    // The layer is created only if its info exists, so one null check covers both failures. Being
    // declared second, it is also destroyed before the info.
    auto layer = info
        ? display::createLayer(*info, card, {CELL + 12, 2 * CELL + 12, CELL + 67, 2 * CELL + 67})
        : nullptr;
    if (!layer)
        throw std::bad_alloc();
    display::RastPort rp;
    rp.bitMap = &card;
    rp.layer = layer.get();
    rp.setAPen(7);
    rp.rectFill(-20, -20, 100, 100);
    const auto square = picture(
        40, 40, [](int x, int y) { return 0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 6) << 8; });
    display::BlitArgs args;
    args.source = square.get();
    // The blit goes to the RastPort, not the bitmap, so positions count from the layer's corner.
    // Of the square placed at (30, -10), columns 30 to 55 and rows 0 to 29 show in the 56 by 56
    // layer.
    args.destRastPort = &rp;
    args.destX = 30;
    args.destY = -10;
    args.width = 40;
    args.height = 40;
    display::bltBitMap(args);
}

// A picture cut at the card's right and bottom edges.
void drawEdge(BitMap& card)
{
    const auto square
        = picture(60, 60, [](int x, int y) { return (x + y) % 10 < 5 ? 0xFFDC2828u : 0xFFFFFFFFu; });
    // The full 60 by 60 size is passed, and the cutting is left to bltBitMap.
    blit(*square, card, 2 * CELL + 50, 2 * CELL + 30);
    blit(*square, card, 3 * CELL + 40, 2 * CELL + 40);
}

} // namespace

std::unique_ptr<BitMap> drawTestCard(display::ColorMap& colorMap)
{
    // The table holds the count 8 in the high word and first pen 0 in the low one, then eight
    // colour triples and a closing 0. It is loaded before anything asks for a pen.
    colorMap.loadRGB32(PALETTE);
    auto card = argbBitMap(TESTCARD_WIDTH, TESTCARD_HEIGHT);
    // The card is given the caller's colour map by pointer, so keep the map alive as long as the
    // returned picture.
    card->setColorMap(&colorMap);
    display::RastPort rp;
    rp.bitMap = card.get();
    rp.setAPen(0);
    rp.rectFill(0, 0, TESTCARD_WIDTH - 1, TESTCARD_HEIGHT - 1);
    drawPens(rp, colorMap);
    drawPatterns(rp);
    drawLines(rp);
    drawShapes(*card);
    drawTranslucency(*card, rp);
    drawAlphaRamp(*card);
    drawMasked(*card);
    drawPenPicture(*card);
    drawSelfCopies(*card, rp);
    drawLayer(*card);
    drawEdge(*card);
    return card;
}

} // namespace demo
