#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

class Cursor;
class VideoScreen;

// The first choice of the client: a single-player game, hosting a network game, connecting to
// another machine's game, or quitting. It only collects the choice.
class ModeDialog : public DialogWindow, public ActionListener {
public:
    enum Mode : int { SINGLE_PLAYER = 1, HOST_NETWORK = 2, CONNECT_NETWORK = 3, QUIT = 4 };

    // Builds the closed window on the screen, with the pointer as its default (null: the
    // system's). Without a usable network the two network choices are disabled for good.
    ModeDialog(VideoScreen& screen, const Cursor* pointer);

    // Shows the dialog until a button is pressed; the button's mode, QUIT when the process ends
    // first (or when run again).
    int run();

    void actionPerformed(ActionEvent& event) override;

private:
    int m_result = QUIT;
    bool m_done = false;
};
