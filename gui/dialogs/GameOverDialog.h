#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

class GuiServices;
class TeamId;
class VerdictId;

// The end of the game, modal: who won and by what kind of victory, with one "Ok". The creator
// runs it once and deletes it.
class GameOverDialog : public DialogWindow, public ActionListener {
public:
    // Builds the window centred on the game screen, closed; values outside the known teams and
    // verdicts show the catalog's text 0.
    GameOverDialog(GuiServices& gui, const TeamId& winner, const VerdictId& verdict);

    // Returns once "Ok" was pressed or the process is done.
    void run();

    void actionPerformed(ActionEvent& event) override;

private:
    bool m_done = false;
};
