/*
 * Keeps the two class pointers for the whole program and pairs their making with their freeing. A
 * pointer is null while its class is not made, so one freeing routine serves a complete and a
 * half-done creation.
 */
#include "gui/toolkit/GuiClasses.h"

#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionGameMap.h"

#include <utility>

namespace {

ui::IClass* g_gameMapClass = nullptr;
ui::IClass* g_bitMapClass = nullptr;

} // namespace

void createGuiClasses()
{
    g_gameMapClass = ReActionGameMap::createClass();
    g_bitMapClass = ReActionBitMap::createClass();
}

void freeGuiClasses()
{
    // Cleared, so that no later call frees a class twice.
    ReActionGameMap::freeClass(std::exchange(g_gameMapClass, nullptr));
    ReActionBitMap::freeClass(std::exchange(g_bitMapClass, nullptr));
}

GuiClasses::GuiClasses()
{
    try {
        createGuiClasses();
    } catch (...) {
        // The destructor does not run when the constructor throws, so a class already made is
        // freed here.
        freeGuiClasses();
        throw;
    }
}

GuiClasses::~GuiClasses()
{
    freeGuiClasses();
}
