/*
 * Builds a centred column with a single Cancel button and turns its press into a message. The tool
 * is the button's listener, and posts under the tool bar's key, so only subscribers to that key
 * hear of it.
 */
#include "gui/tools/BattleTool.h"

#include "foundation/texts/Catalog.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

constexpr uint32_t TEXT_CANCEL = 89;

} // namespace

BattleTool::BattleTool(GuiServices& gui, ToolBar& toolBar)
    : m_gui(&gui)
    , m_toolBar(&toolBar)
{
    Catalog catalog;
    m_layout = ReActionLayout::create();
    m_layout->setOrientation(ReActionLayout::VERTICAL);
    m_layout->setHorizontalAlignment(ReActionLayout::CENTRE);
    m_layout->setVerticalAlignment(ReActionLayout::CENTRE);
    m_layout->setSpaceInner(true);
    auto cancel = ReActionButton::create(catalog.getString(TEXT_CANCEL));
    cancel->setActionListener(this);
    m_layout->add(cancel);
    // These settings concern the button as a child of the layout, so they follow add. Weights of 0
    // keep it from being stretched with the spare space.
    m_layout->setChildNominalSize(cancel, true);
    m_layout->setChildWeightedHeight(cancel, 0);
    m_layout->setChildWeightedWidth(cancel, 0);
}

BattleTool::~BattleTool() = default;

void BattleTool::actionPerformed(ActionEvent&)
{
    const AbortWithdrawalMessage message;
    Messenger::instance().post(m_toolBar, message);
}
