#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>

class GuiServices;
class PurchasedUnitViewer;

// The modal window of the units the server lists as bought for a nation, with "Ok".
class PurchasedDialog : public DialogWindow, public ActionListener {
public:
    explicit PurchasedDialog(GuiServices& gui);
    ~PurchasedDialog() override;

    // Asks the server for the list and shows it until "Ok" or the end of the program, the game
    // window busy meanwhile; nothing without an accepted answer. Throws bad_id, before the window
    // opens, for a listed unit type without a picture.
    void show();
    // "Ok".
    void actionPerformed(ActionEvent& event) override;

private:
    GuiServices& m_gui;
    bool m_done = false;
    std::shared_ptr<PurchasedUnitViewer> m_viewer;
};
