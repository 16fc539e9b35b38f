#pragma once

// Makes the toolkit's private classes, the map gadget's and then the alpha-blended pictures';
// throws what making them throws, and the first then stays made until freeGuiClasses.
void createGuiClasses();
// Frees the classes made; a second call, or one before createGuiClasses, frees nothing.
void freeGuiClasses();

// Has the classes from its making to its end; a making that fails leaves none behind.
class GuiClasses {
public:
    GuiClasses();
    ~GuiClasses();
    GuiClasses(const GuiClasses&) = delete;
    GuiClasses& operator=(const GuiClasses&) = delete;
};
