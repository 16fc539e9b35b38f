#pragma once

#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/Size.h"

#include <cstdint>
#include <memory>

class GuiServices;
class NationId;
class UnitType;

// The framed "Purchased" row of the purchased units: one item per entry, side by side.
class PurchasedUnitViewer : public ReActionLayout {
public:
    explicit PurchasedUnitViewer(GuiServices& gui);

    static std::shared_ptr<PurchasedUnitViewer> create(GuiServices& gui);

    // Throws bad_id for a unit type or nation without a picture, and then adds nothing.
    void addUnit(const UnitType& type, const NationId& nation, uint32_t count);
    // The viewer's smallest size on the game screen with one item of a two-digit count in it.
    Size getSampleSize();

private:
    GuiServices& m_gui;
};
