#pragma once

#include "gui/toolkit/ActionListener.h"

class GuiServices;
class ReActionObject;

// Buys one unit of the type of the pressed Equipment button.
class PurchasableController : public ActionListener {
public:
    // The owner is the window of the buttons, kept while the request is under way.
    PurchasableController(GuiServices& gui, ReActionObject& owner) noexcept;

    // The source is a PurchasableUnitButton.
    void actionPerformed(ActionEvent& event) override;

private:
    GuiServices& m_gui;
    ReActionObject& m_owner;
};
