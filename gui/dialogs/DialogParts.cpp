/*
 * Makes and runs the dialogs for callers that know only the part interfaces. Purchasing and
 * research windows are created as shared objects and wrapped in holders that pass the views on,
 * while the national summary is itself the part and is owned directly. The discovery and purchased
 * dialogs live on the stack and are gone when the call returns.
 */
#include "gui/dialogs/DialogParts.h"

#include "gui/dialogs/PurchasingPart.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/dialogs/DiscoveryDialog.h"
#include "gui/dialogs/NationalSummaryDialog.h"
#include "gui/dialogs/PurchasedDialog.h"
#include "gui/dialogs/PurchasingDialog.h"
#include "gui/dialogs/ResearchDialog.h"
#include "gui/dialogs/SharedWindowPart.h"

namespace {

// Passes each view on to the shared window in m_dialog. The inherited constructor takes the
// pointer that the dialog's create function returns.
class HeldPurchasingDialog final : public SharedWindowPart<PurchasingPart, PurchasingDialog> {
public:
    using SharedWindowPart::SharedWindowPart;
    void setPurchasable(const client::StartPurchasingRequest& view) override { m_dialog->setPurchasable(view); }
    void updatePurchased(const client::UpdatePurchasedRequest& view) override { m_dialog->updatePurchased(view); }
};

class HeldResearchDialog final : public SharedWindowPart<ResearchPart, ResearchDialog> {
public:
    using SharedWindowPart::SharedWindowPart;
    void update(const client::UpdateResearchRequest& view) override { m_dialog->update(view); }
};

} // namespace

namespace dialogs {

std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiServices& gui)
{
    return std::make_unique<HeldPurchasingDialog>(PurchasingDialog::create(gui));
}

std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiServices& gui)
{
    return std::make_unique<NationalSummaryDialog>(gui);
}

std::unique_ptr<ResearchPart> makeResearchDialog(GuiServices& gui, const client::StartResearchRequest& view)
{
    return std::make_unique<HeldResearchDialog>(ResearchDialog::create(gui, view));
}

void runDiscovery(GuiServices& gui, const client::StopResearchRequest& view)
{
    // A local object, so that its destructor enables End Action again as soon as run() returns or
    // throws.
    DiscoveryDialog dialog(gui, view);
    dialog.run();
}

void showPurchased(GuiServices& gui)
{
    // The try covers the construction as well as the showing, so no exception from either reaches
    // the caller.
    try {
        PurchasedDialog dialog(gui);
        dialog.show();
    } catch (...) {
        // a unit without a picture, or no memory: nothing is shown
    }
}

} // namespace dialogs
