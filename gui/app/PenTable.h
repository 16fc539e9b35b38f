#pragma once

#include <array>
#include <memory>

class Color;
class GameScreen;

// The client's 32 numbered pens on the game screen.
class PenTable {
public:
    static constexpr int PEN_COUNT = 32;

    // Throws what obtaining a pen throws; the pens obtained before are released again.
    explicit PenTable(const GameScreen& screen);
    ~PenTable();
    PenTable(const PenTable&) = delete;
    PenTable& operator=(const PenTable&) = delete;

    // Pen i, 0 to 31 (not checked), valid while the table lives.
    Color* getPen(int index) const noexcept { return m_pens[index].get(); }

private:
    std::array<std::shared_ptr<Color>, PEN_COUNT> m_pens;
};
