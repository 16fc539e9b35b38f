#pragma once

#include "gui/toolkit/ActionListener.h"

class GuiServices;
class ReActionObject;

// Sells one unit of the type of the pressed Purchased button back.
class PurchasedController : public ActionListener {
public:
    // The owner is the window of the buttons, kept while the request is under way.
    PurchasedController(GuiServices& gui, ReActionObject& owner) noexcept;

    // The source is a PurchasedUnitButton.
    void actionPerformed(ActionEvent& event) override;

private:
    GuiServices& m_gui;
    ReActionObject& m_owner;
};
