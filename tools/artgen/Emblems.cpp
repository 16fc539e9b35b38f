/*
 * Builds the emblems from flat fills laid over one another, larger shapes first, so that what
 * stays uncovered forms rims and rings. smallFlag() and capital() share one scheme: a dark
 * sticker, a smaller field in the nation's colour that leaves a dark border, and the emblem on
 * top. Sizes and centres are fractions of a pixel where needed, as the painter smooths edges.
 */
#include "Emblems.h"

#include "Sticker.h"

#include "platform/display/BitMap.h"

namespace artgen {

namespace {

void cross(Painter& painter, double cx, double cy, double size)
{
    const double arm = size / 2;
    const double half = size / 6;
    const double rim = 1.0;
    Shape edge;
    // Both bars of a cross go into one shape and join where they overlap. The white pair is one
    // pixel larger on every side and must be painted first.
    edge.rect(cx - arm - rim, cy - half - rim, cx + arm + rim, cy + half + rim)
        .rect(cx - half - rim, cy - arm - rim, cx + half + rim, cy + arm + rim);
    painter.fill(edge, EMBLEM_WHITE);
    Shape bars;
    bars.rect(cx - arm, cy - half, cx + arm, cy + half).rect(cx - half, cy - arm, cx + half, cy + arm);
    painter.fill(bars, INK);
}

void disc(Painter& painter, double cx, double cy, double r, Rgb colour)
{
    painter.fill(Shape().ellipse(cx, cy, r, r), colour);
}

} // namespace

void drawEmblem(Painter& painter, Emblem emblem, double cx, double cy, double size)
{
    const double r = size / 2;
    switch (emblem) {
    case Emblem::Cross:
        // The rim adds one pixel on each side, so the cross is drawn 2 smaller: size 8 gives arms
        // of 3 and, with the rim, 8 across.
        cross(painter, cx, cy, size - 2);
        break;
    case Emblem::Disc:
        disc(painter, cx, cy, r, EMBLEM_WHITE);
        disc(painter, cx, cy, r - 1.2, EMBLEM_RED);
        break;
    case Emblem::Roundel:
        disc(painter, cx, cy, r, EMBLEM_BLUE);
        disc(painter, cx, cy, r * 0.66, EMBLEM_WHITE);
        disc(painter, cx, cy, r * 0.34, EMBLEM_RED);
        break;
    case Emblem::BlueStar:
        disc(painter, cx, cy, r, EMBLEM_BLUE);
        // A star with its point up reaches higher than low, so its centre is moved down: at size 8
        // it extends 3.6 up and 2.9 down, and the shift evens this to about 3.3 and 3.2.
        painter.fill(Shape().star(cx, cy + 0.3, r * 0.9, r * 0.38), EMBLEM_WHITE);
        break;
    case Emblem::RedStar:
        painter.fill(Shape().star(cx, cy + 0.5, r + 1.0, (r + 1.0) * 0.45), EMBLEM_GOLD);
        painter.fill(Shape().star(cx, cy + 0.5, r - 0.4, (r - 0.4) * 0.45), EMBLEM_RED);
        break;
    }
}

std::unique_ptr<display::BitMap> smallFlag(const Nation& nation)
{
    Shape outline;
    outline.roundedRect(0, 0, 18, 12, 1.5);
    Sticker sticker(18, 12, outline, INK);
    sticker.painter().fill(Shape().rect(1, 1, 17, 11), nation.colour);
    drawEmblem(sticker.painter(), nation.emblem, 9, 6, 8);
    return sticker.finish();
}

std::unique_ptr<display::BitMap> capital(const Nation& nation)
{
    Shape outline;
    outline.ellipse(6, 6, 6, 6);
    Sticker sticker(12, 12, outline, INK);
    sticker.painter().fill(Shape().ellipse(6, 6, 5, 5), nation.colour);
    drawEmblem(sticker.painter(), nation.emblem, 6, 6, 8);
    return sticker.finish();
}

} // namespace artgen
