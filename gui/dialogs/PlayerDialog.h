#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GuiServices;
class NationId;
class ReActionChooser;
class ReActionGetFile;
class ReActionLayout;
class TeamId;

// The players of a single-player game, modal: for each nation "Human" or "Robot", and a robot
// script for each side that has a robot nation. "Play" joins the human nations and then starts
// one robot program per side with robots; "Cancel" gives up. The creator runs it once and
// deletes it.
class PlayerDialog : public DialogWindow, public ActionListener {
public:
    enum Command : int32_t { PLAY = 1, CANCEL = 2 };
    // The chooser entries.
    enum Player : uint32_t { HUMAN = 0, ROBOT = 1 };

    // Builds the window centred on the game screen, closed; every nation starts as "Human".
    explicit PlayerDialog(GuiServices& gui);
    ~PlayerDialog() override;

    // PLAY only when a "Play" set the players up; CANCEL after "Cancel" and whenever the loop
    // ends otherwise, a failed "Play" included.
    int32_t run();

    void actionPerformed(ActionEvent& event) override;

    // Sets the players up; false, with nothing started and nothing joined, when it cannot.
    bool play();

private:
    struct Side;

    std::shared_ptr<ReActionChooser> addNation(ReActionLayout& frame, const NationId& nation);
    // Whether each side with a robot nation has a script; the first without one is named.
    bool scriptsChosen();
    std::vector<NationId> humanNations() const;
    // Starts the robots of the sides that have robot nations; false, with the robots of this
    // call ended, when one does not start.
    bool startRobots();
    void endRobotsFrom(size_t first);

    GuiServices& m_gui;
    int32_t m_result = CANCEL;
    bool m_done = false;
    std::vector<std::string> m_players;
    std::vector<Side> m_sides;
};
