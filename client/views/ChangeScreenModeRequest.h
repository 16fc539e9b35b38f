#pragma once

#include "client/views/ViewRequestKind.h"

#include <cstdint>

namespace client {

// The screen mode the user chose, which the client posts to itself and handles like a view.
class ChangeScreenModeRequest final : public ViewRequestKind<ViewRequestId::CHANGE_SCREEN_MODE> {
public:
    ChangeScreenModeRequest() = default;
    ChangeScreenModeRequest(uint32_t displayId, uint32_t width, uint32_t height, uint32_t depth,
                            bool autoScroll);

    uint32_t getDisplayId() const { return m_displayId; }
    uint32_t getWidth() const { return m_width; }
    uint32_t getHeight() const { return m_height; }
    uint32_t getDepth() const { return m_depth; }
    bool getAutoScroll() const { return m_autoScroll; }

    // Four "uint32" (display id, width, height, depth), then one "boolean" (auto-scroll).
    void read(XmlReader& reader) override;
    void write(XmlWriter& writer) const override;

private:
    uint32_t m_displayId = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_depth = 0;
    bool m_autoScroll = false;
};

} // namespace client
