#pragma once

#include "platform/Libraries.h"

#include <array>

namespace ui {

// The libraries the graphical client opens by name, provided by the GUI's part of the layer for
// as long as this object lives, and its classes: those opened by name, and those the client takes
// from a gadget library's interface (chooser, click-tab, list browser, page), under their names.
class GuiLibraries {
public:
    GuiLibraries();

private:
    std::array<platform::ProvidedClass, 12> m_classes;
    platform::LibraryShelf m_shelf;
};

} // namespace ui
