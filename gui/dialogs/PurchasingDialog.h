#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/dialogs/UnitButtonController.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>
#include <vector>

class GuiServices;
class PurchasedUnitButton;
class ReActionField;
class ReActionLayout;

namespace client {
class StartPurchasingRequest;
class UpdatePurchasedRequest;
} // namespace client

// The window of the purchase phase: the unit types to buy with their costs, the units bought,
// the treasury and the cost of the purchases, and "End Action". Every change comes from a view;
// a press only sends its request. Made shared, so a press keeps it until its request returns.
class PurchasingDialog : public DialogWindow, public ActionListener {
public:
    explicit PurchasingDialog(GuiServices& gui);
    ~PurchasingDialog() override;

    static std::shared_ptr<PurchasingDialog> create(GuiServices& gui);

    // The Equipment row, the treasury and a purchases of 0; once, after construction.
    void setPurchasable(const client::StartPurchasingRequest& view);
    // Brings the Purchased row and the purchases to the view, touching only what changed.
    void updatePurchased(const client::UpdatePurchasedRequest& view);
    // "End Action".
    void actionPerformed(ActionEvent& event) override;

    const std::shared_ptr<ReActionLayout>& getEquipmentRow() const noexcept { return m_equipmentRow; }
    const std::vector<std::shared_ptr<PurchasedUnitButton>>& getPurchasedButtons() const noexcept
    {
        return m_purchasedButtons;
    }

private:
    GuiServices& m_gui;
    std::shared_ptr<ReActionLayout> m_equipmentRow;
    std::shared_ptr<ReActionLayout> m_purchasedRow;
    std::shared_ptr<ReActionField> m_treasuryField;
    std::shared_ptr<ReActionField> m_purchasesField;
    std::vector<std::shared_ptr<PurchasedUnitButton>> m_purchasedButtons;
    UnitButtonController m_purchasableController;
    UnitButtonController m_purchasedController;
};
