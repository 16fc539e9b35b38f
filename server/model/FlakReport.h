#pragma once

#include <cstdint>

// The aircraft that anti-aircraft guns shot down during this turn's combat movement.
class FlakReport {
public:
    void addFighters(uint32_t count) { m_fightersLost += count; }
    void addBombers(uint32_t count) { m_bombersLost += count; }
    uint32_t fightersLost() const { return m_fightersLost; }
    uint32_t bombersLost() const { return m_bombersLost; }

private:
    uint32_t m_fightersLost = 0;
    uint32_t m_bombersLost = 0;
};
