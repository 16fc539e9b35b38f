#pragma once

// Unit markers on an overlay of their own: the client's pens and fonts, the map data read from
// beside the program, the unit pictures, and views read from their documents as a connection
// reads them.

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitType.h"
#include "gui/map/FontTable.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MapServices.h"
#include "gui/map/PenTable.h"
#include "gui/map/ScreenColors.h"
#include "gui/map/UnitMarker.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "gui/toolkit/PrivateImage.h"
#include "platform/display/BitMap.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/gui/render/CanvasScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace markertest {

// The map data of the program, read once; withLoci false leaves every territory without loci.
inline void loadMapData(bool withLoci)
{
    maptest::loadMapData();
    static const bool loaded = [withLoci] {
        if (withLoci) {
            const maptest::ProgramDirectory directory;
            MarkerLoci::load();
        }
        return true;
    }();
    (void)loaded;
}

// A screen's colours on the colour map of the overlay's area.
class AreaColours final : public ScreenColors {
public:
    explicit AreaColours(display::ColorMap& colours)
        : m_colours(colours)
    {
    }
    std::unique_ptr<Color> createColor(uint8_t red, uint8_t green, uint8_t blue) const override
    {
        return std::make_unique<Color>(&m_colours, red, green, blue);
    }
    std::unique_ptr<Color> getColor(int) const override { return std::make_unique<Color>(&m_colours, 2); }

private:
    display::ColorMap& m_colours;
};

// The client's pen and font tables on one colour map, without cursors.
class Services final : public MapServices {
public:
    explicit Services(display::ColorMap& colours)
        : m_screen(colours)
        , m_pens(m_screen)
    {
    }

    const Color* getPen(size_t index) const override { return m_pens.getPen(index); }
    const Font* getFont(size_t index) const override { return m_fonts.getFont(index); }
    const Cursor* getCursor(int) const override { return nullptr; }

private:
    AreaColours m_screen;
    PenTable m_pens;
    FontTable m_fonts;
};

inline uint32_t pixelOf(const PrivateImage& picture, int x, int y)
{
    return picture.getBitMap()->getBitMap()->pixelRow(y)[x];
}

// Each channel raised by the amount, at most 255.
inline uint32_t brightened(uint32_t pixel, uint32_t amount)
{
    uint32_t result = 0;
    for (const int shift : {16, 8, 0})
        result |= std::min<uint32_t>(255, (pixel >> shift & 0xFF) + amount) << shift;
    return result;
}

// A point of the picture whose pixel is fully opaque and not black, in its rows from top on.
inline Location opaquePoint(const PrivateImage& picture, int top = 0)
{
    const Size size = picture.getBitMap()->getSize();
    for (int y = top; y < int(size.height); ++y)
        for (int x = int(size.width) / 2; x < int(size.width); ++x)
            if (pixelOf(picture, x, y) >> 24 == 0xFF && (pixelOf(picture, x, y) & 0xFFFFFF) != 0)
                return Location(x, y);
    return Location(-1, -1);
}

inline std::vector<Point2D> lociOf(uint32_t territory)
{
    std::vector<Point2D> loci;
    for (auto range = MarkerLoci::find(TerritoryId(territory)); range.hasNext();)
        loci.push_back(range.next());
    return loci;
}

// The transform of the start scale that shows the point at (x, y).
inline MapTransform showing(const Point2D& point, int x, int y)
{
    MapTransform transform;
    transform.setScale(0.0095);
    transform.setOffset(int(x - point.x / 0.0095), int(y - point.y / 0.0095));
    return transform;
}

// An overlay over a ground colour, the pens and fonts, the unit pictures, and spaces to stand
// markers in; the serial numbers start from 0.
class MarkerScene {
public:
    static constexpr uint32_t GROUND = 0xFF204060;

    MarkerScene(int width, int height, bool withLoci = true)
        : scene(width, height)
        , services(scene.colours)
    {
        loadMapData(withLoci);
        overlay = std::make_unique<OverlayCanvas>(scene.area());
        fillGround();
        UnitMarker::resetSerialsForTests();
    }

    void fillGround()
    {
        display::BitMap& bitMap = *overlay->getBitMap().getBitMap();
        for (int y = 0; y < bitMap.height(); ++y)
            for (int x = 0; x < bitMap.width(); ++x)
                bitMap.pixelRow(y)[x] = GROUND;
    }
    // The colour at (x, y) of the overlay, without alpha.
    uint32_t at(int x, int y) const { return overlay->getBitMap().getBitMap()->pixelRow(y)[x] & 0xFFFFFF; }
    std::vector<uint32_t> pixels() const
    {
        const display::BitMap& bitMap = *overlay->getBitMap().getBitMap();
        std::vector<uint32_t> all;
        for (int y = 0; y < bitMap.height(); ++y)
            all.insert(all.end(), bitMap.pixelRow(y), bitMap.pixelRow(y) + bitMap.width());
        return all;
    }
    std::unique_ptr<GameSpace> space(uint32_t territory)
    {
        return std::make_unique<GameSpace>(
            services, TerritoryId(territory), TerritoryType::LAND, NationId(1), 0, false, false);
    }
    std::shared_ptr<PrivateImage> picture(uint32_t type, uint32_t nation = 1) const
    {
        return images.getUnitImage(UnitType(type), NationId(nation));
    }
    std::shared_ptr<PrivateImage> laded(uint32_t type, uint32_t nation = 1) const
    {
        return images.getLadedUnitImage(UnitType(type), NationId(nation));
    }

    maptest::ProgramDirectory directory;
    UnitImages images;
    test::CanvasScene scene;
    Services services;
    std::unique_ptr<OverlayCanvas> overlay;
};

using maptest::readView;

inline std::string element(const char* name, uint32_t value)
{
    return "<" + std::string(name) + ">" + std::to_string(value) + "</" + name + ">";
}

// A carried unit: type, nation, count.
struct Cargo {
    uint32_t type, nation, count;
};

inline std::string cargoList(const char* list, const char* item, const std::vector<Cargo>& cargo)
{
    if (cargo.empty())
        return "";
    std::string body;
    for (const Cargo& c : cargo)
        body += "<" + std::string(item) + ">" + element("UnitType", c.type) + element("NationId", c.nation)
            + element("uint32", c.count) + "</" + item + ">";
    return "<" + std::string(list) + ">" + body + "</" + list + ">";
}

} // namespace markertest
