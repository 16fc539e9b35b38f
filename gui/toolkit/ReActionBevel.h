#pragma once

#include "gui/toolkit/ReActionImage.h"

#include <cstdint>
#include <memory>

// A bar that separates groups of a layout.
class ReActionBevel : public ReActionImage {
public:
    enum Style : int32_t { VERTICAL_BAR = 1, HORIZONTAL_BAR = 2 };

    // Any other style gives a bevel that draws nothing. Throws std::bad_alloc when the object
    // cannot be made.
    explicit ReActionBevel(int32_t style);

    static std::shared_ptr<ReActionBevel> create(int32_t style);
};
