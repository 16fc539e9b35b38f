/*
 * Announces the technologies a nation has developed, in a modal window. The constructor builds the
 * framed lines and the button and disables End Action, run() serves the modal loop until m_done is
 * set by the button, and the destructor enables End Action again.
 */
#include "gui/dialogs/DiscoveryDialog.h"

#include "client/views/StopResearchRequest.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_BREAKTHROUGH = 299;
constexpr uint32_t TEXT_HAS_DEVELOPED = 300;
constexpr int FONT_DISCOVERY = 6;

} // namespace

DiscoveryDialog::DiscoveryDialog(GuiServices& gui, const client::StopResearchRequest& view)
    : DialogWindow(gui)
    , m_gui(gui)
{
    auto root = makeCentredColumn(*gui.getGameScreen());
    setRootLayout(root);

    const Font& font = *gui.getFont(FONT_DISCOVERY);
    auto lines = ReActionLayout::create();
    lines->setOrientation(ReActionLayout::VERTICAL);
    lines->setBevelStyle(ReActionLayout::THIN_FRAME);
    lines->setSpaceInner(true);
    lines->setSpaceOuter(true);
    lines->add(ReActionLabel::create(
        m_catalog.format(m_catalog.getString(TEXT_HAS_DEVELOPED), {gui.getNationName(view.getNationId())}), font));
    // One line per technology under the nation's line; with a count of 0 that line stands alone in
    // the frame.
    for (size_t i = 0; i < view.getTechnologyCount(); ++i)
        lines->add(ReActionLabel::create(gui.getTechnologyName(view.getTechnology(i)), font));
    root->add(lines);
    root->setChildWeightedWidth(lines, 0);
    root->setChildWeightedHeight(lines, 0);

    auto ok = ReActionButton::create(m_catalog.getString(TEXT_OK));
    ok->setActionListener(this);
    addLoneButton(*root, ok);

    setTitle(m_catalog.getString(TEXT_BREAKTHROUGH));
    // Kept as the last step: if anything above throws, the destructor does not run, and End Action
    // would stay disabled.
    m_gui.setEndActionEnabled(false);
}

DiscoveryDialog::~DiscoveryDialog()
{
    m_gui.setEndActionEnabled(true);
}

void DiscoveryDialog::run()
{
    runModal(m_done);
}

void DiscoveryDialog::actionPerformed(ActionEvent&)
{
    // Only raises the flag. The modal loop sees it once the current wait returns, and hides the
    // window itself.
    m_done = true;
}
