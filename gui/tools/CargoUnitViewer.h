#pragma once

#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/Size.h"

#include <cstdint>
#include <memory>

class GuiServices;
class NationId;
class UnitType;

// The framed row "Cargo" of a move tool: one entry per carried stack, in the order added, never
// merged. It only displays.
class CargoUnitViewer : public ReActionLayout {
public:
    // Throws std::bad_alloc when a gadget cannot be made.
    explicit CargoUnitViewer(GuiServices& gui);
    ~CargoUnitViewer() override;

    static std::shared_ptr<CargoUnitViewer> create(GuiServices& gui);

    // Throws bad_id for a unit without a picture, and then adds nothing.
    void addCargo(const UnitType& type, const NationId& nation, uint32_t count);
    // ReActionLayout::clear removes every entry.
    // The row's smallest size with one sample entry; afterwards it holds what it held.
    Size getOneRowSize();

private:
    GuiServices* m_gui;
};
