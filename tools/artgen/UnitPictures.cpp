/*
 * Draws a unit's silhouette in ink on a rounded plate of its nation's colour and returns the
 * finished bitmap. A unit kind is first turned into a drawing function, one table serving the full
 * pictures and another the cargo ones. plated then lays down the rim and the plate, and calls that
 * function with a Brush holding the sticker's painter and the plate colour. Each function inks its
 * solid mass first and then paints details in the plate colour, so the order of the fills decides
 * what shows.
 */
#include "UnitPictures.h"

#include "Sticker.h"

#include "platform/display/BitMap.h"

#include <numbers>
#include <stdexcept>

namespace artgen {

namespace {

// The silhouettes' coordinates are written out for these sizes, with y growing downwards. Changing
// a size moves the plate's edges but does not scale the drawings on it.
constexpr int UNIT = 24;
constexpr int LADED = 12;

// Painting one silhouette: the ink, and the plate colour for what shows through it.
struct Brush {
    // Held by reference, so a Brush is good only while the sticker that owns the painter lives.
    Painter& painter;
    Rgb plate;

    void ink(const Shape& shape) const { painter.fill(shape, INK); }
    // Nothing is erased: a cut is a second fill in the plate's colour. It must come after the ink
    // it opens, or the ink would cover it.
    void cut(const Shape& shape) const { painter.fill(shape, plate); }
};

void rifleman(const Brush& b)
{
    // Neighbouring parts overlap by a fraction of a pixel, as the brim ending at 6.2 does with the
    // head starting at 6.0, so that no plate colour shows between them. Keep the overlap when
    // moving a part.
    Shape body;
    body.polygon({{9.1, 6.0}, {9.3, 4.2}, {10.3, 2.8}, {11.9, 2.0}, {13.5, 2.4}, {14.7, 3.6}, {15.1, 6.0}})
        .rect(8.5, 5.0, 15.9, 6.2)
        .rect(10.1, 6.0, 14.1, 9.0)
        .rect(10.9, 8.6, 13.1, 10.4)
        .polygon({{8.7, 10.0}, {14.1, 10.0}, {13.7, 16.2}, {9.3, 16.2}})
        .rect(11.5, 10.0, 22.2, 11.2)
        .polygon({{8.1, 10.0}, {11.5, 10.0}, {11.5, 13.4}, {9.5, 13.4}})
        .rect(13.5, 11.0, 17.9, 12.6)
        .polygon({{9.3, 16.0}, {11.5, 16.0}, {10.1, 21.2}, {7.9, 21.2}})
        .polygon({{11.3, 16.0}, {13.5, 16.0}, {15.7, 21.2}, {13.5, 21.2}})
        .rect(6.7, 21.0, 10.3, 22.4)
        .rect(13.3, 21.0, 16.9, 22.4);
    b.ink(body);
}

void tank(const Brush& b)
{
    Shape body;
    body.roundedRect(2.5, 14.0, 21.5, 20.5, 3.0)
        .polygon({{3.2, 14.5}, {4.6, 11.0}, {19.2, 11.0}, {21.2, 14.5}})
        .polygon({{7.2, 11.2}, {8.4, 7.4}, {14.6, 7.4}, {16.2, 11.2}})
        .rect(14.0, 8.4, 22.4, 9.9)
        .rect(9.8, 6.0, 12.6, 7.6);
    b.ink(body);
    Shape wheels;
    // The wheels span 15.8 to 18.8 in height, inside the track's 14.0 to 20.5, so a band of ink
    // stays all round them.
    for (const double x : {6.0, 9.8, 13.6, 17.6})
        wheels.ellipse(x, 17.3, 1.5, 1.5);
    b.cut(wheels);
}

void antiAircraftGun(const Brush& b)
{
    Shape gun;
    gun.polygon({{3.5, 18.5}, {20.5, 18.5}, {17.0, 15.0}, {7.0, 15.0}})
        .rect(10.2, 11.5, 13.8, 16.0)
        .ellipse(12.0, 12.0, 2.8, 2.8)
        .bar(10.2, 14.0, 14.0, 9.8, 3.6)
        .bar(12.0, 12.0, 21.0, 2.4, 1.9)
        .bar(19.2, 4.4, 21.8, 1.6, 2.8)
        .ellipse(7.0, 19.6, 2.4, 2.4)
        .ellipse(17.0, 19.6, 2.4, 2.4);
    b.ink(gun);
    // The hubs share the wheels' centres, which leaves a ring of ink 1.5 thick: radius 2.4 less
    // 0.9.
    b.cut(Shape().ellipse(7.0, 19.6, 0.9, 0.9).ellipse(17.0, 19.6, 0.9, 0.9));
}

// Cuts three windows, each 2.0 wide and 2.6 high, in steps of 4.0 from x = 5.0. The wall must
// already be inked from top to top + 2.6; factory passes 14.6, so they end at 17.2.
void factoryWindows(const Brush& b, double top)
{
    Shape windows;
    for (const double x : {5.0, 9.0, 13.0})
        windows.rect(x, top, x + 2.0, top + 2.6);
    b.cut(windows);
}

void factory(const Brush& b)
{
    Shape building;
    building.rect(3.0, 12.0, 21.0, 20.5).rect(16.4, 3.5, 19.2, 12.5);
    // Each roof tooth is upright on its left and slopes down to the right. They are 4.2 wide at
    // steps of 4.0, so they overlap by 0.2, and the last ends at 15.2, clear of the chimney at
    // 16.4.
    for (const double x : {3.0, 7.0, 11.0})
        building.polygon({{x, 12.2}, {x, 7.8}, {x + 4.2, 12.2}});
    b.ink(building);
    factoryWindows(b, 14.6);
    // The door runs down to the building's lower edge at 20.5. The second cut is as wide as the
    // chimney, so it parts the top piece, 3.5 to 5.2, from the rest as a band.
    b.cut(Shape().rect(17.0, 15.6, 19.4, 20.5).rect(16.4, 5.2, 19.2, 6.0));
}

void factoryUnderConstruction(const Brush& b)
{
    Shape site;
    site.rect(2.0, 20.0, 22.0, 21.4)
        .rect(3.0, 16.0, 13.0, 20.0)
        .rect(3.0, 9.0, 4.0, 16.0)
        .rect(8.0, 9.0, 9.0, 16.0)
        .rect(12.0, 9.0, 13.0, 16.0)
        .rect(3.0, 9.0, 13.0, 10.0)
        .rect(3.0, 12.5, 13.0, 13.5)
        .bar(4.0, 12.5, 8.0, 10.0, 0.9)
        .bar(9.0, 12.5, 12.0, 10.0, 0.9)
        .rect(17.6, 3.0, 19.4, 20.0)
        .polygon({{17.6, 3.2}, {19.4, 3.2}, {18.5, 1.4}})
        .rect(9.0, 3.6, 23.0, 4.8)
        .rect(20.6, 4.8, 23.0, 7.0)
        .rect(11.4, 4.8, 12.4, 8.0)
        .rect(10.6, 8.0, 13.2, 9.0);
    b.ink(site);
    // Both openings lie within the block from 16.0 to 20.0, with 1.0 of ink left above and below
    // them.
    b.cut(Shape().rect(5.0, 17.0, 7.0, 19.0).rect(9.0, 17.0, 11.0, 19.0));
}

void fighter(const Brush& b)
{
    // The plane is symmetrical about x = 12, the middle of the plate. A point changed on one side
    // needs its mirror at 24 - x, as with the wing tips at 2.4 and 21.6.
    Shape plane;
    plane.polygon({{12.0, 3.8}, {13.4, 6.0}, {13.6, 12.0}, {13.0, 19.6}, {12.0, 21.0}, {11.0, 19.6}, {10.4, 12.0},
                      {10.6, 6.0}})
        .polygon({{2.4, 12.0}, {12.0, 9.6}, {21.6, 12.0}, {21.6, 13.4}, {12.0, 14.4}, {2.4, 13.4}})
        .polygon({{7.8, 20.0}, {12.0, 18.2}, {16.2, 20.0}, {16.2, 21.2}, {7.8, 21.2}})
        .bar(8.6, 3.6, 15.4, 3.6, 1.1);
    b.ink(plane);
}

void bomber(const Brush& b)
{
    Shape plane;
    plane.ellipse(12.0, 12.0, 2.3, 10.2)
        .polygon({{0.9, 10.0}, {23.1, 10.0}, {23.1, 12.8}, {12.0, 13.8}, {0.9, 12.8}})
        .rect(6.4, 19.6, 17.6, 21.6);
    // The engines come in mirrored pairs, 4.6 with 19.4 and 8.4 with 15.6. They reach up to y =
    // 7.0, which puts them 3.0 ahead of the wing's front edge at 10.0.
    for (const double x : {4.6, 8.4, 15.6, 19.4})
        plane.ellipse(x, 9.4, 1.2, 2.4);
    b.ink(plane);
    b.cut(Shape().ellipse(12.0, 3.8, 0.9, 1.1));
}

void battleship(const Brush& b)
{
    Shape ship;
    // The deck line climbs from y = 14.0 at the left to 12.8 at the right. The turrets and the
    // lowest block therefore run down to 13.6 or 14.0, past the line, so that they sink into the
    // hull instead of floating above it.
    ship.polygon({{1.0, 14.0}, {23.0, 12.8}, {20.0, 17.6}, {2.0, 17.6}})
        .rect(9.0, 11.0, 14.0, 14.0)
        .rect(10.0, 8.0, 13.0, 11.0)
        .rect(11.0, 4.0, 12.2, 8.0)
        .rect(14.0, 9.0, 16.0, 13.6)
        .rect(16.2, 11.0, 19.2, 13.6)
        .rect(18.0, 11.6, 22.6, 12.6)
        .rect(4.8, 11.0, 7.8, 14.0)
        .rect(1.4, 11.6, 6.0, 12.6);
    b.ink(ship);
}

void submarine(const Brush& b)
{
    Shape boat;
    boat.polygon({{1.0, 16.2}, {3.6, 14.4}, {20.0, 14.4}, {23.0, 15.8}, {20.6, 17.6}, {4.0, 17.6}})
        .polygon({{8.8, 14.6}, {9.6, 10.0}, {14.0, 10.0}, {15.0, 14.6}})
        .rect(11.0, 5.0, 12.0, 10.2)
        .rect(11.0, 5.0, 13.8, 6.0)
        .rect(16.4, 13.0, 19.6, 13.8)
        .rect(16.8, 13.0, 17.8, 14.6);
    b.ink(boat);
}

void transport(const Brush& b)
{
    Shape ship;
    ship.polygon({{1.0, 13.4}, {23.0, 12.4}, {20.0, 17.6}, {2.0, 17.6}})
        .rect(14.0, 9.0, 20.0, 13.4)
        .rect(15.0, 7.0, 19.0, 9.2)
        .rect(16.0, 4.0, 18.0, 7.2)
        .rect(6.0, 5.0, 7.0, 13.0)
        .rect(11.0, 5.0, 12.0, 13.0)
        .rect(5.0, 5.0, 13.0, 6.0)
        .rect(2.4, 10.0, 5.6, 13.4)
        .rect(7.4, 9.0, 10.6, 13.4);
    b.ink(ship);
    // Two windows, each 1.0 in from its side of the deckhouse, and a band across the whole width
    // of the funnel that sets off its top.
    b.cut(Shape().rect(15.0, 10.0, 16.4, 11.4).rect(17.6, 10.0, 19.0, 11.4).rect(16.0, 5.0, 18.0, 5.8));
}

void carrier(const Brush& b)
{
    Shape ship;
    ship.rect(0.8, 12.0, 23.2, 13.6)
        .polygon({{3.0, 13.4}, {22.0, 13.4}, {19.6, 17.4}, {3.6, 17.4}})
        .rect(15.0, 8.0, 19.0, 12.2)
        .rect(15.6, 6.0, 18.4, 8.2)
        .rect(16.4, 3.0, 17.4, 6.2);
    b.ink(ship);
    Shape deck;
    // Dashes 2.4 long with gaps of 1.6 between them. The last ends at 12.8, short of the island at
    // 15.0, and they stay within the deck's 12.0 to 13.6.
    for (const double x : {2.4, 6.4, 10.4})
        deck.rect(x, 12.6, x + 2.4, 13.0);
    b.cut(deck);
}

// The cargo figures are drawn afresh on the 12 by 12 grid instead of being halved. Here the rifle
// is 1.0 thick; half of the large one's 1.2 would be 0.6, less than a pixel.
void smallRifleman(const Brush& b)
{
    Shape body;
    body.polygon({{2.4, 3.4}, {2.8, 2.0}, {4.0, 1.2}, {5.4, 1.4}, {6.2, 2.4}, {6.4, 3.4}})
        .rect(3.2, 3.0, 5.8, 4.6)
        .polygon({{2.6, 5.0}, {5.8, 5.0}, {5.6, 8.0}, {2.8, 8.0}})
        .rect(4.6, 5.0, 11.2, 6.0)
        .polygon({{2.8, 7.8}, {4.0, 7.8}, {3.2, 10.6}, {2.0, 10.6}})
        .polygon({{4.4, 7.8}, {5.6, 7.8}, {6.8, 10.6}, {5.6, 10.6}});
    b.ink(body);
}

void smallTank(const Brush& b)
{
    Shape body;
    body.roundedRect(1.4, 7.0, 10.6, 10.2, 1.5)
        .rect(2.4, 6.0, 9.6, 7.2)
        .rect(4.0, 4.0, 7.6, 6.2)
        .rect(7.4, 4.4, 11.0, 5.4);
    b.ink(body);
    // One long slot stands for the running gear, in place of the large tank's four separate
    // wheels.
    b.cut(Shape().rect(3.0, 8.2, 9.0, 9.0));
}

void smallGun(const Brush& b)
{
    Shape gun;
    gun.polygon({{1.6, 9.4}, {10.4, 9.4}, {8.6, 7.4}, {3.4, 7.4}})
        .ellipse(6.0, 6.6, 1.7, 1.7)
        .bar(6.0, 6.6, 10.4, 1.6, 1.4)
        .ellipse(3.6, 9.8, 1.3, 1.3)
        .ellipse(8.4, 9.8, 1.3, 1.3);
    b.ink(gun);
}

void smallFighter(const Brush& b)
{
    Shape plane;
    plane.polygon({{5.3, 2.6}, {6.0, 1.4}, {6.7, 2.6}, {6.6, 10.2}, {5.4, 10.2}})
        .polygon({{1.0, 6.2}, {6.0, 4.6}, {11.0, 6.2}, {11.0, 7.4}, {6.0, 6.8}, {1.0, 7.4}})
        .polygon({{3.8, 10.6}, {6.0, 9.2}, {8.2, 10.6}})
        .rect(4.2, 1.2, 7.8, 1.8);
    b.ink(plane);
}

using Silhouette = void (*)(const Brush&);

// Every enumerator has its case and there is no default, so compilers that check switches can
// point out a newly added kind. The throw is reached only by a value outside the enumeration.
Silhouette unitSilhouette(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Infantry:
        return rifleman;
    case UnitKind::Armor:
        return tank;
    case UnitKind::AAGun:
        return antiAircraftGun;
    case UnitKind::Complex:
        return factory;
    case UnitKind::NewComplex:
        return factoryUnderConstruction;
    case UnitKind::Fighter:
        return fighter;
    case UnitKind::Bomber:
        return bomber;
    case UnitKind::Battleship:
        return battleship;
    case UnitKind::Submarine:
        return submarine;
    case UnitKind::Transport:
        return transport;
    case UnitKind::Carrier:
        return carrier;
    }
    throw std::invalid_argument("no such unit kind");
}

Silhouette ladedSilhouette(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Infantry:
        return smallRifleman;
    case UnitKind::Armor:
        return smallTank;
    case UnitKind::AAGun:
        return smallGun;
    case UnitKind::Fighter:
        return smallFighter;
    default:
        throw std::invalid_argument("no laded picture of that kind");
    }
}

// Builds the picture from the bottom up: outline, plate, silhouette. The radius must be at least
// 1, since the plate's corners use one less.
std::unique_ptr<display::BitMap> plated(int size, double radius, const Nation& nation, Silhouette silhouette)
{
    Shape outline;
    outline.roundedRect(0, 0, size, size, radius);
    Sticker sticker(size, size, outline, INK);
    Shape plate;
    // Insetting by 1 and taking 1 off the radius keeps the corners concentric, so the rim is one
    // pixel thick all round. For size 24 and radius 3 the plate runs from 1 to 23 with radius 2.
    plate.roundedRect(1, 1, size - 1, size - 1, radius - 1);
    sticker.painter().fill(plate, nation.colour);
    // The brush gets the same colour as the plate just filled, which is what makes its cuts look
    // like holes.
    silhouette({sticker.painter(), nation.colour});
    return sticker.finish();
}

} // namespace

std::unique_ptr<display::BitMap> unitPicture(UnitKind kind, const Nation& nation)
{
    return plated(UNIT, 3.0, nation, unitSilhouette(kind));
}

std::unique_ptr<display::BitMap> ladedPicture(UnitKind kind, const Nation& nation)
{
    // The kind is looked up before plated runs, so one without a cargo picture throws before any
    // sticker is made.
    return plated(LADED, 2.0, nation, ladedSilhouette(kind));
}

} // namespace artgen
