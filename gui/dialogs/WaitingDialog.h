#pragma once

#include "SetUpDialogs.h"
#include "foundation/system/TimerListener.h"
#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>

class GuiServices;
class SystemTimer;

// Stands before the game window between the opening of a game view and the start of the game:
// "Waiting for players to join...", the server's address in a network game, and "Stop Game".
// It shows itself only 1.5 s after it was made, and never over a set-up dialog: the delay runs
// again once that has closed. The game window is busy for its whole life.
class WaitingDialog : public DialogWindow, public ActionListener, public TimerListener {
public:
    // Builds the window closed and arms the delay.
    explicit WaitingDialog(GuiServices& gui);
    ~WaitingDialog() override;

    void timerExpired(SystemTimer& timer) override;
    // Asks the server to close the game, without a question; the dialog stays until its owner
    // deletes it.
    void actionPerformed(ActionEvent& event) override;

private:
    // The full delay from now, unless the window is up already.
    void arm();

    GuiServices& m_gui;
    std::shared_ptr<SystemTimer> m_timer;
    SetUpDialogs::Watch m_setUpClosed;
};
