#pragma once

#include "foundation/ids/UnitId.h"
#include "gui/map/CargoPictures.h"
#include "gui/map/UnitMarker.h"

// A stack of units on the board, known to the server by its UnitId: its picture and count, the
// moves it has left in a box at its top left, up to two carried units, and a frame when flagged.
class MobilizedMarker final : public UnitMarker {
public:
    // What the marker shows of its unit: equal looks paint the same pixels.
    struct Look {
        const PrivateImage* picture;
        uint32_t count, movesLeft;
        bool outlined, selected;
        const PrivateImage* firstCargo;
        const PrivateImage* secondCargo;
        bool operator==(const Look&) const = default;
    };

    // Throws as UnitMarker does.
    MobilizedMarker(const MapServices& services, const UnitId& unit, const UnitType& type, const NationId& nation,
        uint32_t count, uint32_t movesLeft, const CombatTarget& target, GameSpace* space);
    ~MobilizedMarker() override;

    const UnitId& getUnitId() const noexcept { return m_unitId; }
    uint32_t getMovesLeft() const noexcept { return m_movesLeft; }
    void setMovesLeft(uint32_t movesLeft);
    void setOutlined(bool outlined) noexcept { m_outlined = outlined; }
    bool isOutlined() const noexcept { return m_outlined; }
    void clearCargoImages() noexcept { m_cargo.clear(); }
    // Throw bad_id as UnitImages does; the picture then stays as it was.
    void setFirstCargoImage(const UnitType& type, const NationId& nation) { m_cargo.setFirst(type, nation); }
    void setSecondCargoImage(const UnitType& type, const NationId& nation) { m_cargo.setSecond(type, nation); }
    const CargoPictures& getCargo() const noexcept { return m_cargo; }
    Look getLook() const noexcept;

    // The picture, the cargo (brightened with the unit when selected), the count over them, the
    // moves box, the frame last.
    void paint(OverlayCanvas& overlay) const override;

private:
    UnitId m_unitId;
    uint32_t m_movesLeft;
    bool m_outlined = false;
    std::string m_movesText;
    CargoPictures m_cargo;
};
