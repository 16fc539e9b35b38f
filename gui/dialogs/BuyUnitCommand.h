#pragma once

#include <cstdint>

class GuiServices;
class UnitType;

// Buys units of a type in the purchase phase. The type is the caller's, which outlives the command.
class BuyUnitCommand {
public:
    BuyUnitCommand(const UnitType& type, uint32_t count) noexcept
        : m_type(type)
        , m_count(count)
    {
    }
    void execute(GuiServices& gui);

private:
    const UnitType& m_type;
    uint32_t m_count;
};
