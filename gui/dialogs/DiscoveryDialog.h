#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

class GuiServices;

namespace client {
class StopResearchRequest;
} // namespace client

// The modal "Breakthrough!": the technologies a nation developed in its research. End Action
// sends nothing from its construction to its destruction.
class DiscoveryDialog : public DialogWindow, public ActionListener {
public:
    DiscoveryDialog(GuiServices& gui, const client::StopResearchRequest& view);
    // Lets End Action send again.
    ~DiscoveryDialog() override;

    // Shows the window until "Ok" or the end of the program.
    void run();
    // "Ok".
    void actionPerformed(ActionEvent& event) override;

private:
    GuiServices& m_gui;
    bool m_done = false;
};
