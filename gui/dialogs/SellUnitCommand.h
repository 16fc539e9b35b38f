#pragma once

#include <cstdint>

class GuiServices;
class UnitType;

// Gives back units of a type bought in the purchase phase. The type is the caller's, which outlives the command.
class SellUnitCommand {
public:
    SellUnitCommand(const UnitType& type, uint32_t count) noexcept
        : m_type(type)
        , m_count(count)
    {
    }
    void execute(GuiServices& gui);

private:
    const UnitType& m_type;
    uint32_t m_count;
};
