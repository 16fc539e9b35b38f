/*
 * Fetches the list of bought units and shows it in a modal window. The constructor lays out an
 * empty viewer above "Ok"; show() then asks, fills the viewer and waits until a press sets m_done.
 * The window opens only after the whole list is in place.
 */
#include "gui/dialogs/PurchasedDialog.h"

#include "client/requests/GameRequests.h"
#include "client/requests/GetPurchasedUnitsResponse.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/dialogs/PurchasedUnitViewer.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_PURCHASED_UNITS = 312;

// The game window is busy while the modal window is up, and usable again however it ends.
class BusyGameWindow {
public:
    explicit BusyGameWindow(GuiServices& gui)
        : m_window(gui.getGameWindow())
    {
        if (m_window)
            m_window->setBusy(true);
    }
    ~BusyGameWindow()
    {
        if (m_window)
            m_window->setBusy(false);
    }
    // A copy would reset the busy state when it is destroyed, while the modal window could still
    // be up.
    BusyGameWindow(const BusyGameWindow&) = delete;
    BusyGameWindow& operator=(const BusyGameWindow&) = delete;

private:
    // Not owned, and null when there is no game window; both ends of the guard check for that.
    ReActionWindow* m_window;
};

} // namespace

PurchasedDialog::PurchasedDialog(GuiServices& gui)
    : DialogWindow(gui)
    , m_gui(gui)
{
    auto root = makeCentredColumn(*gui.getGameScreen());
    setRootLayout(root);

    m_viewer = PurchasedUnitViewer::create(gui);
    root->add(m_viewer);
    root->setChildWeightedWidth(m_viewer, 0);
    root->setChildWeightedHeight(m_viewer, 0);

    auto ok = ReActionButton::create(m_catalog.getString(TEXT_OK));
    ok->setActionListener(this);
    addLoneButton(*root, ok);

    setTitle(m_catalog.getString(TEXT_PURCHASED_UNITS));
}

PurchasedDialog::~PurchasedDialog() = default;

void PurchasedDialog::show()
{
    // Held for the whole call, so a unit type without a picture leaks nothing.
    const std::unique_ptr<client::GetPurchasedUnitsResponse> response
        = m_gui.doGetPurchasedUnitsRequest(std::make_unique<client::GetPurchasedUnitsRequest>());
    if (!response || !response->isAccepted())
        return;
    m_viewer->clear();
    for (size_t i = 0; i < response->getUnitCount(); ++i) {
        const auto& unit = response->getUnit(i);
        m_viewer->addUnit(unit.getUnitType(), response->getNationId(), unit.getCount());
    }
    // Without items the viewer has nothing to take its size from, so it reserves the room of one
    // sample item.
    if (response->getUnitCount() == 0)
        getRootLayout()->setChildMinSize(m_viewer, m_viewer->getSampleSize());

    // Created only after the list is filled, so an exception from addUnit() cannot find the game
    // window busy. Its destructor runs when runModal() returns or throws.
    const BusyGameWindow busy(m_gui);
    runModal(m_done);
}

void PurchasedDialog::actionPerformed(ActionEvent&)
{
    m_done = true;
}
