#pragma once

#include "foundation/texts/Catalog.h"
#include "gui/toolkit/ReActionWindow.h"

class Cursor;
class GuiServices;
class VideoScreen;

// A closed dialog window, opening centred on its screen; closing it does not delete it. Its
// gadgets show the catalog's texts, which live as long as the window holds its handle.
class DialogWindow : public ReActionWindow {
protected:
    // On the game screen, with the Select pointer.
    explicit DialogWindow(GuiServices& gui);
    // On the screen, with the pointer as its default (null: the system's).
    DialogWindow(VideoScreen& screen, const Cursor* pointer);

    Catalog m_catalog;
};
