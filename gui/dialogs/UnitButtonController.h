#pragma once

#include "gui/toolkit/ActionListener.h"

class GuiServices;
class ReActionObject;
class UnitType;

// Runs the command of a row of unit buttons on the type of the pressed one: the Equipment row
// buys one unit of it, the Purchased row gives one back.
class UnitButtonController : public ActionListener {
public:
    using Command = void (*)(GuiServices& gui, const UnitType& type);

    // The owner is the window of the buttons, kept while the request is under way.
    UnitButtonController(GuiServices& gui, ReActionObject& owner, Command command) noexcept;

    // The source is a UnitButton; any other source is passed over.
    void actionPerformed(ActionEvent& event) override;

private:
    GuiServices& m_gui;
    ReActionObject& m_owner;
    Command m_command;
};
