#pragma once

#include "foundation/texts/Catalog.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ReActionWindow.h"

class GuiServices;
class TeamId;
class VerdictId;

// The end of the game, modal: who won and by what kind of victory, with one "Ok". The creator
// runs it once and deletes it.
class GameOverDialog : public ReActionWindow, public ActionListener {
public:
    // Builds the window centred on the game screen, closed; values outside the known teams and
    // verdicts show the catalog's text 0.
    GameOverDialog(GuiServices& gui, const TeamId& winner, const VerdictId& verdict);

    // Returns once "Ok" was pressed or the process is done.
    void run();

    void actionPerformed(ActionEvent& event) override;

private:
    // Holds the texts the window shows.
    Catalog m_catalog;
    GuiServices* m_gui;
    bool m_done = false;
};
