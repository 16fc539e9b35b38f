#pragma once

#include <cstdint>
#include <string>

class GameWindow;
class GuiInterface;

// One user action that is not a move on the map: it checks what it must, asks where it must,
// sends its request and tells of failures in a notice. Made, executed once and dropped.
class GuiCommand {
public:
    virtual ~GuiCommand() = default;
    virtual void execute(GuiInterface& gui) = 0;
};

// What the commands share.
// The core's game window as the commands need it; null when the core has another kind of window.
GameWindow* gameWindowOf(GuiInterface& gui);
// True when the user answers Yes to the question.
bool askYes(GuiInterface& gui, const std::string& question);
// The catalog's text of that number; the same with the name in place of its "%s".
std::string catalogText(uint32_t id);
std::string catalogText(uint32_t id, const std::string& name);
