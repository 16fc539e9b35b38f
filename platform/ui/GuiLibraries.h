#pragma once

#include "platform/Libraries.h"

#include <array>

namespace ui {

// The libraries the graphical client opens by name, provided by the GUI's part of the layer for
// as long as this object lives. The classes join the table as the layer gains them.
class GuiLibraries {
public:
    GuiLibraries();

private:
    std::array<platform::ProvidedClass, 7> m_classes;
    platform::LibraryShelf m_shelf;
};

} // namespace ui
