/*
 * Presents the purchase phase and sends the player's wishes on without changing its own figures.
 * The unit buttons report to two controllers, which are given buyOne() and sellOne(); the result
 * shows only when a view reaches updatePurchased(). setPurchasable() has to come first, as it
 * fills the Equipment row and the treasury. m_purchasedButtons mirrors the Purchased row, so the
 * two must change together.
 */
#include "gui/dialogs/PurchasingDialog.h"

#include "client/views/StartPurchasingRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "gui/dialogs/BuyUnitCommand.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/SellUnitCommand.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/dialogs/PurchasableUnitButton.h"
#include "gui/dialogs/PurchasedUnitButton.h"
#include "gui/tools/EndAction.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"

#include <algorithm>

namespace {

constexpr uint32_t TEXT_END_ACTION = 59;
constexpr uint32_t TEXT_PURCHASE_UNITS = 75;
constexpr uint32_t TEXT_TREASURY = 76;
constexpr uint32_t TEXT_PURCHASES = 77;
constexpr uint32_t TEXT_EQUIPMENT = 78;
constexpr uint32_t TEXT_PURCHASED = 79;

// The box shares ownership of the row; the caller keeps the returned pointer to add buttons later.
std::shared_ptr<ReActionLayout> unitRow(ReActionLayout& box, const std::string& caption)
{
    auto row = ReActionLayout::create();
    row->setOrientation(ReActionLayout::HORIZONTAL);
    row->setLabel(caption, ReActionLayout::GROUP_FRAME);
    row->setSpaceInner(true);
    box.add(row);
    return row;
}

void buyOne(GuiServices& gui, const UnitType& type)
{
    BuyUnitCommand(type, 1).execute(gui);
}

void sellOne(GuiServices& gui, const UnitType& type)
{
    SellUnitCommand(type, 1).execute(gui);
}

} // namespace

PurchasingDialog::PurchasingDialog(GuiServices& gui)
    : DialogWindow(gui)
    , m_gui(gui)
    , m_purchasableController(gui, *this, buyOne)
    , m_purchasedController(gui, *this, sellOne)
{
    auto root = makeCentredColumn(*gui.getGameScreen());
    root->setFixedHoriz(true);
    setRootLayout(root);

    auto rows = ReActionLayout::create();
    rows->setOrientation(ReActionLayout::VERTICAL);
    // Both rows get the same size, though the Purchased row starts empty.
    rows->setEvenSize(true);
    root->add(rows);
    m_equipmentRow = unitRow(*rows, m_catalog.getString(TEXT_EQUIPMENT));
    m_purchasedRow = unitRow(*rows, m_catalog.getString(TEXT_PURCHASED));

    m_treasuryField = ReActionField::create(m_catalog.getString(TEXT_TREASURY));
    root->add(m_treasuryField);
    m_purchasesField = ReActionField::create(m_catalog.getString(TEXT_PURCHASES));
    root->add(m_purchasesField);

    auto endAction = ReActionButton::create(m_catalog.getString(TEXT_END_ACTION));
    endAction->setActionListener(this);
    addLoneButton(*root, endAction);

    setTitle(m_catalog.getString(TEXT_PURCHASE_UNITS));
}

PurchasingDialog::~PurchasingDialog() = default;

std::shared_ptr<PurchasingDialog> PurchasingDialog::create(GuiServices& gui)
{
    return std::make_shared<PurchasingDialog>(gui);
}

void PurchasingDialog::setPurchasable(const client::StartPurchasingRequest& view)
{
    m_treasuryField->setInteger(static_cast<long>(view.getTreasury()));
    m_purchasesField->setInteger(0);
    // Only adds buttons and never removes old ones, so a second call would list the types twice.
    for (size_t i = 0; i < view.getUnitCount(); ++i) {
        const auto& unit = view.getUnit(i);
        auto button = PurchasableUnitButton::create(view.getNationId(), unit.getUnitType(), unit.getCost());
        m_equipmentRow->add(button);
        // A plain pointer to a member of this dialog: the button must not report a press after the
        // dialog is gone.
        button->setActionListener(&m_purchasableController);
    }
}

// Works in two passes: first drop the buttons whose type the view no longer lists, then update or
// add the rest. With A at 2 and B at 1 on show, a view of A at 3 and C at 1 removes B, sets A to 3
// and appends C. Buttons that stay keep their place, so the row follows the order of first
// appearance, not the view's order.
void PurchasingDialog::updatePurchased(const client::UpdatePurchasedRequest& view)
{
    const auto listed = [&view](const UnitType& type) {
        for (size_t i = 0; i < view.getUnitCount(); ++i)
            if (view.getUnit(i).getUnitType().value() == type.value())
                return true;
        return false;
    };
    for (auto it = m_purchasedButtons.begin(); it != m_purchasedButtons.end();) {
        if (listed((*it)->getUnitType())) {
            ++it;
            continue;
        }
        // The row lets go first, while the iterator is still valid; erase() then yields the next
        // button, so the loop must not advance by itself.
        m_purchasedRow->remove(*it);
        it = m_purchasedButtons.erase(it);
    }
    for (size_t i = 0; i < view.getUnitCount(); ++i) {
        const auto& unit = view.getUnit(i);
        const auto found = std::find_if(m_purchasedButtons.begin(), m_purchasedButtons.end(), [&unit](const auto& button) {
            return button->getUnitType().value() == unit.getUnitType().value();
        });
        if (found != m_purchasedButtons.end()) {
            (*found)->setCount(unit.getCount());
            continue;
        }
        // Created before the row or the list is touched, so a type without a picture throws while
        // the two still match.
        auto button = PurchasedUnitButton::create(view.getNationId(), unit.getUnitType(), unit.getCount());
        button->setActionListener(&m_purchasedController);
        m_purchasedRow->add(button);
        // Moved last, as the pointer is empty afterwards.
        m_purchasedButtons.push_back(std::move(button));
    }
    // The total is taken from the view as it stands, not added up from the buttons.
    m_purchasesField->setInteger(static_cast<long>(view.getTotalCost()));
}

void PurchasingDialog::actionPerformed(ActionEvent&)
{
    // Ending the action may release this dialog during the call; the extra reference keeps it
    // alive until endAction() has returned.
    const auto keep = weak_from_this().lock();
    endAction(m_gui);
}
