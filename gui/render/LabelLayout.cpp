/*
 * Works out where a label's lines go: splitLines cuts the text into views, which stay valid only
 * as long as the text, and place turns their measured widths into corners.
 */
#include "gui/render/LabelLayout.h"

#include <algorithm>
#include <cstdint>

std::vector<std::string_view> LabelLayout::splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;) {
        // Without a line feed substr takes all that remains, so even an empty text yields one
        // empty line.
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

std::optional<std::vector<Location>> LabelLayout::place(
    const std::vector<int>& lineWidths, int lineHeight, const PixelBox& box)
{
    const int blockWidth = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    const int64_t blockHeight = int64_t{lineHeight} * static_cast<int64_t>(lineWidths.size());
    if (blockWidth < 0 || lineHeight < 0 || blockHeight > UINT32_MAX
        || !box.fits(Size(static_cast<uint32_t>(blockWidth), static_cast<uint32_t>(blockHeight))))
        return std::nullopt;
    const int64_t originX = int64_t{box.left()} + (int64_t{box.size().width} - blockWidth) / 2;
    int64_t y = int64_t{box.top()} + (int64_t{box.size().height} - blockHeight) / 2;
    std::vector<Location> corners;
    corners.reserve(lineWidths.size());
    for (const int width : lineWidths) {
        corners.emplace_back(static_cast<int32_t>(originX + (blockWidth - width) / 2), static_cast<int32_t>(y));
        y += lineHeight;
    }
    return corners;
}
