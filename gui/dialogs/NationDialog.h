#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <cstdint>

class GuiServices;

// The side a client of a network game plays, modal: "Axis", "Allies" and, for the host of a
// new game, "Both". The creator runs it once and deletes it.
class NationDialog : public DialogWindow, public ActionListener {
public:
    enum Choice : int32_t { NO_CHOICE = 0, AXIS = 1, ALLIES = 2, BOTH = 3 };
    // The mode that offers "Both"; any other offers the two teams alone.
    static constexpr int32_t WITH_BOTH = 1;

    // Builds the window centred on the game screen, closed.
    NationDialog(GuiServices& gui, int32_t mode);

    // The command of the pressed button; NO_CHOICE when the process ended first, so that an
    // ending program joins nobody.
    int32_t run();

    // The source must be one of the buttons (std::bad_cast otherwise).
    void actionPerformed(ActionEvent& event) override;

private:
    int32_t m_result = NO_CHOICE;
    bool m_done = false;
};
