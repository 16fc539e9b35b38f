#pragma once

#include "gui/render/PixelBox.h"
#include "gui/toolkit/Location.h"

#include <optional>
#include <string_view>
#include <vector>

// The lines of a map label, centred as a block in its box and each line centred in the block.
class LabelLayout {
public:
    // Split at each line feed: a text that ends with one has an empty last line.
    static std::vector<std::string_view> splitLines(std::string_view text);

    // The top-left corner of each line, of the given widths and one line height; nothing when the
    // block does not fit the box.
    static std::optional<std::vector<Location>> place(
        const std::vector<int>& lineWidths, int lineHeight, const PixelBox& box);
};
