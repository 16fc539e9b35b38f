#pragma once

#include "foundation/ids/NationId.h"
#include "gui/toolkit/Box.h"

#include <memory>

class MapCanvas;
class PrivateImage;

// The capital picture of a nation, drawn at the corner of the nation's capital box.
class CapitalMarker {
public:
    // The box from the capital table (all zero when it has none) and the nation's "Capital"
    // picture. A nation without pictures (the neutral one, or one a saved game or a remote server
    // names) gets none: its capital shows without one.
    explicit CapitalMarker(const NationId& nation);
    ~CapitalMarker();
    CapitalMarker(const CapitalMarker&) = delete;
    CapitalMarker& operator=(const CapitalMarker&) = delete;

    // The picture at its own size, only where there is one and the box on screen holds it:
    // whether it did.
    bool paint(MapCanvas& canvas) const;

    const Box& getBox() const noexcept { return m_box; }

private:
    std::shared_ptr<PrivateImage> m_picture;
    Box m_box;
};
