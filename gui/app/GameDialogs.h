#pragma once

#include <memory>
#include <vector>

class GuiInterface;
class NationId;
class ReActionWindow;

// The dialogs that the commands and the set-up of a new game run: About, the choice of a side,
// the set-up of the players and the purchased units. The core holds one set (GuiInterface::
// getDialogs); tests hand it one whose dialogs give a chosen answer at once.
class GameDialogs {
public:
    // The choices of the nation dialog.
    enum NationMode { BOTH_OFFERED = 1, ONE_SIDE_ONLY = 2 };
    // Its answers.
    enum NationChoice { NO_SIDE = 0, FIRST_SIDE = 1, SECOND_SIDE = 2, BOTH_SIDES = 3 };
    // The answers of the player dialog.
    enum PlayerChoice { PLAY = 1, CANCEL = 2 };

    virtual ~GameDialogs() = default;

    // The dialogs the program has.
    static std::shared_ptr<GameDialogs> standard();
    // The nations of an answer of the nation dialog, in the order they join; none for NO_SIDE
    // or anything else.
    static std::vector<NationId> nationsOf(int choice);

    // The about dialog, open and not modal; the core holds it with itself as its window listener
    // until the user closes it. Null when there is none to show.
    virtual std::unique_ptr<ReActionWindow> makeAboutDialog(GuiInterface& gui) = 0;
    // Modal choice of a side: BOTH_OFFERED offers the first side, the second and both;
    // ONE_SIDE_ONLY only the first two. The button pressed; NO_SIDE when the dialog ends
    // otherwise (the process done), so that an ending program joins nobody, or where no dialog exists.
    virtual int runNationDialog(GuiInterface& gui, NationMode mode) = 0;
    // Modal set-up of the players of a single-player game. PLAY once the robots were started
    // (GuiInterface::clearRobots, then GuiInterface::startRobot for each side with robots) and the
    // human nations joined (GameWindow::joinGame); CANCEL after Cancel or any other end.
    virtual int runPlayerDialog(GuiInterface& gui) = 0;
    // Fetches the purchased units from the server and shows them; returns once the user has
    // closed the dialog or the process is done.
    virtual void showPurchased(GuiInterface& gui) = 0;
};
