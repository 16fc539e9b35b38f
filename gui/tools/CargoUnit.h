#pragma once

#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>

class PrivateImage;
class ReActionButton;

// One entry of a cargo row: a unit picture over the number of such units. It only displays.
class CargoUnit : public ReActionLayout {
public:
    // Throws std::bad_alloc when a gadget cannot be made.
    CargoUnit(const std::shared_ptr<PrivateImage>& picture, uint32_t count);
    ~CargoUnit() override;

    static std::shared_ptr<CargoUnit> create(const std::shared_ptr<PrivateImage>& picture, uint32_t count);

private:
    std::shared_ptr<ReActionButton> m_pictureButton;
    std::shared_ptr<ReActionButton> m_countButton;
};
