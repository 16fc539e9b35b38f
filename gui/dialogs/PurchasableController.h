#pragma once

#include "gui/toolkit/ActionListener.h"

class GuiInterface;
class ReActionObject;

// Buys one unit of the type of the pressed Equipment button.
class PurchasableController : public ActionListener {
public:
    // The owner is the window of the buttons, kept while the request is under way.
    PurchasableController(GuiInterface& gui, ReActionObject& owner) noexcept;

    // The source is a PurchasableUnitButton.
    void actionPerformed(ActionEvent& event) override;

private:
    GuiInterface& m_gui;
    ReActionObject& m_owner;
};
