/*
 * Shows the figures of a research view and sends the user's number of attempts back as a request.
 * The constructor fills the window from the first view; a change of the number leaves through
 * stateChanged() as a SetInvestmentRequest, and update() writes the cost and attempts of a later
 * view into the fields. The cost is not computed here: it starts at 0 and changes only through
 * update(). Both handlers hold a shared reference to the dialog while they call out.
 */
#include "gui/dialogs/ResearchDialog.h"

#include "client/requests/GameRequests.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/UpdateResearchRequest.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/tools/EndAction.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionNumber.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr uint32_t TEXT_END_ACTION = 59;
constexpr uint32_t TEXT_TREASURY = 76;
constexpr uint32_t TEXT_RESEARCH = 289;
constexpr uint32_t TEXT_TECHNOLOGIES = 290;
constexpr uint32_t TEXT_INVESTMENT_COST = 297;
constexpr uint32_t TEXT_RESEARCH_ATTEMPTS = 298;

// Caps an unsigned count at the largest signed value, so that 3000000000 becomes 2147483647 and
// not a negative number.
int32_t asNumber(uint32_t value)
{
    return static_cast<int32_t>(std::min<uint32_t>(value, std::numeric_limits<int32_t>::max()));
}

} // namespace

ResearchDialog::ResearchDialog(GuiServices& gui, const client::StartResearchRequest& view)
    : DialogWindow(gui)
    , m_gui(gui)
{
    auto root = makeCentredColumn(*gui.getGameScreen());
    setRootLayout(root);

    // With no technologies the framed group is left out altogether, so no empty frame shows.
    if (view.getTechnologyCount() > 0) {
        auto technologies = ReActionLayout::create();
        technologies->setOrientation(ReActionLayout::VERTICAL);
        technologies->setLabel(m_catalog.getString(TEXT_TECHNOLOGIES), ReActionLayout::GROUP_FRAME);
        for (size_t i = 0; i < view.getTechnologyCount(); ++i)
            technologies->add(ReActionLabel::create(gui.getTechnologyName(view.getTechnology(i))));
        root->add(technologies);
        root->setChildWeightedHeight(technologies, 0);
    }

    m_treasuryField = ReActionField::create(m_catalog.getString(TEXT_TREASURY));
    m_treasuryField->setInteger(static_cast<long>(view.getTreasury()));
    root->add(m_treasuryField);
    m_costField = ReActionField::create(m_catalog.getString(TEXT_INVESTMENT_COST));
    m_costField->setInteger(0);
    // The cost never exceeds the treasury, so the field is laid out for the treasury's digits.
    m_costField->setDomainString(std::to_string(view.getTreasury()));
    root->add(m_costField);
    m_attemptsNumber = ReActionNumber::create(m_catalog.getString(TEXT_RESEARCH_ATTEMPTS), 0, 0, asNumber(view.getMaxAttempts()));
    m_attemptsNumber->setChangeListener(this);
    root->add(m_attemptsNumber);
    root->setChildWeightedWidth(m_attemptsNumber, 0);
    root->setChildWeightedHeight(m_attemptsNumber, 0);

    auto endAction = ReActionButton::create(m_catalog.getString(TEXT_END_ACTION));
    endAction->setActionListener(this);
    addLoneButton(*root, endAction);

    setTitle(m_catalog.getString(TEXT_RESEARCH));
    // The window's own events go to the GUI services, while presses and number changes come to
    // this dialog.
    setWindowListener(&gui);
}

ResearchDialog::~ResearchDialog() = default;

std::shared_ptr<ResearchDialog> ResearchDialog::create(GuiServices& gui, const client::StartResearchRequest& view)
{
    return std::make_shared<ResearchDialog>(gui, view);
}

void ResearchDialog::update(const client::UpdateResearchRequest& view)
{
    m_costField->setInteger(static_cast<long>(view.getInvestmentCost()));
    m_attemptsNumber->setNumber(asNumber(view.getAttempts()));
}

void ResearchDialog::actionPerformed(ActionEvent&)
{
    // The call below may end the owner's hold on this dialog; the lock keeps it alive until the
    // handler returns. It works only for a dialog owned by a shared_ptr, as create() makes it;
    // otherwise the lock is null.
    const auto keep = weak_from_this().lock();
    endAction(m_gui);
}

void ResearchDialog::stateChanged(ChangeEvent&)
{
    const auto keep = weak_from_this().lock();
    // A negative number would wrap in the cast to unsigned, -1 going out as 4294967295, so it is
    // raised to 0 first.
    const int32_t attempts = std::max(m_attemptsNumber->getNumber(), 0);
    m_gui.requestAccepted(std::make_unique<client::SetInvestmentRequest>(static_cast<uint32_t>(attempts)));
}
