#pragma once

#include "gui/app/GuiCommand.h"

#include <cstdint>

class UnitType;

// Buys units of a type in the purchase phase. The type is the caller's, which outlives the command.
class BuyUnitCommand : public GuiCommand {
public:
    BuyUnitCommand(const UnitType& type, uint32_t count) noexcept
        : m_type(type)
        , m_count(count)
    {
    }
    void execute(GuiInterface& gui) override;

private:
    const UnitType& m_type;
    uint32_t m_count;
};
