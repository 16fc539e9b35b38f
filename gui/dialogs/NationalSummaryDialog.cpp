/*
 * Shows the nations' panels side by side in one window and keeps them current. The constructor
 * builds the frame with an empty row, update() fills the row with one panel per summary, and
 * updateNation() later looks up a single panel by its nation and overwrites its numbers. The
 * panels are held both by the row, which shows them, and by m_panels, which is searched.
 */
#include "gui/dialogs/NationalSummaryDialog.h"

#include "client/views/NotifySummaryRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/dialogs/NationSummary.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

#include <algorithm>

namespace {

constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_NATIONAL_SUMMARY = 60;

} // namespace

NationalSummaryDialog::NationalSummaryDialog(GuiServices& gui)
    : DialogWindow(gui)
    , m_gui(gui)
{
    auto root = ReActionRootLayout::create(*gui.getGameScreen());
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setSpaceInner(true);
    setRootLayout(root);

    m_panelRow = ReActionLayout::create();
    m_panelRow->setOrientation(ReActionLayout::HORIZONTAL);
    root->add(m_panelRow);

    auto ok = ReActionButton::create(m_catalog.getString(TEXT_OK));
    ok->setActionListener(this);
    addLoneButton(*root, ok);

    setTitle(m_catalog.getString(TEXT_NATIONAL_SUMMARY));
    // The GUI services receive this window's events, so they must outlive it; the panels are also
    // built with them through m_gui.
    setWindowListener(&gui);
}

NationalSummaryDialog::~NationalSummaryDialog() = default;

void NationalSummaryDialog::update(const client::NotifySummaryRequest& view)
{
    m_panels.reserve(view.getSummaryCount());
    for (size_t i = 0; i < view.getSummaryCount(); ++i) {
        const auto& summary = view.getSummary(i);
        auto panel = NationSummary::create(m_gui, summary.getNationId(), summary.getIncome(), summary.getTreasury());
        // A new panel starts with all its technologies ghosted, so only the developed ones need to
        // be named.
        for (size_t t = 0; t < summary.getTechnologyCount(); ++t)
            panel->enableTechnology(summary.getTechnology(t));
        m_panelRow->add(panel);
        m_panelRow->setChildWeightedWidth(panel, 0);
        // Comes last because the move empties the local pointer, which the row needs in the two
        // calls before.
        m_panels.push_back(std::move(panel));
    }
}

void NationalSummaryDialog::updateNation(const client::UpdateNationRequest& view)
{
    const auto found = std::find_if(m_panels.begin(), m_panels.end(), [&view](const auto& panel) {
        return panel->getNationId().value() == view.getNationId().value();
    });
    // A nation without a panel is ignored, which also covers an update that arrives before the
    // panels have been made.
    if (found == m_panels.end())
        return;
    NationSummary& panel = **found;
    panel.setIncome(view.getIncome());
    panel.setTreasury(view.getTreasury());
    // Income and treasury are replaced, but technologies are only added: one missing from this
    // view keeps its enabled line.
    for (size_t t = 0; t < view.getTechnologyCount(); ++t)
        panel.enableTechnology(view.getTechnology(t));
}

void NationalSummaryDialog::actionPerformed(ActionEvent&)
{
    // The qualified call goes straight to ReActionWindow's version, past any override. The window
    // is hidden, not destroyed, so its panels can still be updated while it is closed.
    ReActionWindow::setVisible(false);
}
