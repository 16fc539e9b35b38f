#pragma once

#include "client/views/ViewRequestKind.h"

#include <cstdint>

namespace client {

// Scrolls the map to a position and changes its scale by a step.
class UpdateViewRequest final : public ViewRequestKind<ViewRequestId::UPDATE_VIEW> {
public:
    UpdateViewRequest() = default;
    UpdateViewRequest(int32_t scrollX, int32_t scrollY, int32_t zoomChange);

    int32_t getScrollX() const { return m_scrollX; }
    int32_t getScrollY() const { return m_scrollY; }
    int32_t getZoomChange() const { return m_zoomChange; }

    // Three "int32": the two positions, then the change of scale.
    void read(XmlReader& reader) override;
    void write(XmlWriter& writer) const override;

private:
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    int32_t m_zoomChange = 0;
};

} // namespace client
