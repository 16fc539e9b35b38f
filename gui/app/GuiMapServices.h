#pragma once

#include "gui/map/MapServices.h"

class GuiInterface;

// The client core's pens, fonts and cursors as the map takes them.
class GuiMapServices : public MapServices {
public:
    explicit GuiMapServices(GuiInterface& gui) noexcept
        : m_gui(gui)
    {
    }

    const Color* getPen(size_t index) const override;
    const Font* getFont(size_t index) const override;
    const Cursor* getCursor(int number) const override;

private:
    GuiInterface& m_gui;
};
