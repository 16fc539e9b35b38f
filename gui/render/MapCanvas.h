#pragma once

#include "gui/render/TerritoryOutlines.h"
#include "platform/display/RastPort.h"

#include <agg_color_rgba.h>
#include <agg_conv_transform.h>
#include <agg_path_storage.h>
#include <agg_rendering_buffer.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace display {
struct Bounds;
struct Layer;
struct LayerInfo;
}

class Box;
class Color;
class Font;
class ImageBitMap;
class MapTransform;
class Polygon2D;
class PrivateImage;
class RenderArea;

// The territory layer of the map as one picture of the gadget's size: filled territories,
// borders, labels, capitals and label pictures. Drawn only when the territories change; every
// frame copies it.
class MapCanvas {
public:
    // Throws std::bad_alloc when the picture or its layer cannot be made.
    explicit MapCanvas(const RenderArea& area);
    ~MapCanvas();
    MapCanvas(const MapCanvas&) = delete;
    MapCanvas& operator=(const MapCanvas&) = delete;

    void setTransform(const MapTransform& transform) noexcept;
    ImageBitMap& getBitMap() const noexcept { return *m_picture; }

    // Confines every drawing that follows to the area (picture pixels, corners inclusive), so that
    // a part of the picture is painted again as a whole redraw would paint it there; none: the
    // whole picture.
    void setClip(const std::optional<display::Bounds>& area) noexcept;
    // Whether all that is drawn inside the box (map units), its antialiased edge and stroke
    // included, falls outside the clip (never without one): such a drawing can be left out.
    bool missesClip(const Box& box) const noexcept;

    void clear(const Color& colour) noexcept;
    // Forgets the coloured paths; their memory is kept for the next redraw.
    void clearPaths() noexcept;
    // A path that misses the clip is not kept, but its line colour counts as the first path's.
    void addPath(Polygon2D& polygon, const Color& line, const Color& fill);
    // Paints only pixels a path covers completely, each path in its fill colour.
    void fillPaths() noexcept;
    // Strokes every line in the line colour of the first path; nothing without a path. A line
    // that misses the clip is left out.
    void strokeBorders(const TerritoryOutlines::BorderLines& lines) noexcept;

    // The picture at the box's top-left corner, when the box holds it: whether it did.
    bool drawImage(PrivateImage& picture, const Box& box);
    // The lines of the text centred in the box, when the box holds them all: whether it did.
    bool drawLabel(const std::string& text, const Box& box, const Font& font, const Color& colour) noexcept;
    // A disc hanging below the box with the text on it.
    void drawCapital(const std::string& text, const Box& box, const Font& font, const Color& textColour,
        const Color& discColour) noexcept;

private:
    // The same for an area of picture pixels, corners inclusive.
    bool missesClip(double x1, double y1, double x2, double y2) const noexcept;
    // The rows, top and bottom, that paths are rasterized for: the clip's and a margin beyond
    // which what is left out, a stroke's corners included, reaches none of them; all rows
    // without a clip.
    std::pair<double, double> clipRows() const noexcept;
    void setText(const Color& colour, const Font& font) noexcept;

    std::unique_ptr<ImageBitMap> m_picture;
    display::RastPort m_rastPort;
    std::unique_ptr<display::LayerInfo> m_layerInfo;
    std::unique_ptr<display::Layer> m_layer;
    agg::rendering_buffer m_buffer;
    agg::trans_affine m_matrix;
    agg::path_storage m_paths;
    agg::conv_transform<agg::path_storage> m_transformed{m_paths, m_matrix};
    std::vector<agg::rgba> m_fillColours;
    std::optional<agg::rgba> m_lineColour;
    std::vector<uint32_t> m_pathStarts;
};
