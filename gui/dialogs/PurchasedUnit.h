#pragma once

#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>

class PrivateImage;
class ReActionButton;

// One item of the purchased units: the unit's picture above the number of units.
class PurchasedUnit : public ReActionLayout {
public:
    PurchasedUnit(const std::shared_ptr<PrivateImage>& picture, uint32_t count);

    static std::shared_ptr<PurchasedUnit> create(const std::shared_ptr<PrivateImage>& picture, uint32_t count);

private:
    std::shared_ptr<ReActionButton> m_pictureButton;
    std::shared_ptr<ReActionButton> m_countButton;
};
