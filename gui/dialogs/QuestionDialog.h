#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <string>

class GuiServices;

// The client's modal yes-or-no question: the text in a framed box above "Yes" and "No", on a
// checkered ground of pen 0. Its creator runs it once and deletes it.
class QuestionDialog : public DialogWindow, public ActionListener {
public:
    enum Answer { YES = 1, NO = 2 };

    // Builds the window centred on the game screen, closed. Throws what the toolkit throws.
    QuestionDialog(GuiServices& gui, const std::string& text);

    // Opens the window and waits for a button or the end of the process, then closes it: YES,
    // or NO for the "No" button and for every other end.
    int run();

    void actionPerformed(ActionEvent& event) override;

private:
    int m_result = NO;
    bool m_done = false;
};
