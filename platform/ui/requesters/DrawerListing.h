#pragma once

// What the file requester lists of a drawer: its drawers, then its files that match the pattern,
// each sorted without case, names starting with "." left out, and names ending in ".info" too
// when icons are rejected. Names are shown as Latin-1 text; a name that has no Latin-1 form is
// left out and counted. Whatever went wrong is said in plain English lines, never thrown.

#include <string>
#include <vector>

namespace ui {

struct DrawerEntry {
    std::string name;  // as the file system holds it
    std::string shown; // its Latin-1 form
    bool drawer = false;
};

struct DrawerListing {
    std::vector<DrawerEntry> entries;
    std::vector<std::string> notes; // Latin-1 lines for the user; empty when all is well
    bool readable = false;          // the drawer could be read
};

// The drawer is a host path, relative ones taken from the layer's current directory ("" is that
// directory); the pattern and the notes are Latin-1.
DrawerListing listDrawer(const std::string& drawer, const std::string& pattern, bool rejectIcons);

// The line that says why the drawer cannot be read, for errno.
std::string drawerProblem(const std::string& shownDrawer, int error);

} // namespace ui
