#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <string>

class PenTable;
class VideoScreen;

// The client's modal notice: a title, a text in a framed box and one button that dismisses it,
// on a checkered ground of pen 0. The creator runs it once and deletes it.
class NotifyDialog : public DialogWindow, public ActionListener {
public:
    // Builds the window centred on the screen, closed. Throws what the toolkit throws.
    NotifyDialog(VideoScreen& screen, PenTable& pens, const std::string& title, const std::string& text,
        const std::string& buttonText);

    // Opens the window and waits until the button is pressed or the process is done, then
    // closes it. Throws std::bad_alloc when the window does not open.
    void run();

    void actionPerformed(ActionEvent& event) override;

private:
    bool m_done = false;
};
