/*
 * Builds a centred column of three buttons and turns a press into a message. Each button carries a
 * command number and reports to the tool itself, so actionPerformed picks the message by that
 * number and not by the caption. The tool's lifetime brackets the state of End Action: off at the
 * end of the constructor, on in the destructor.
 */
#include "gui/tools/MoveTypeTool.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/map/AbortMoveMessage.h"
#include "gui/map/MoveStartMessage.h"
#include "gui/map/MoveStartUnloadMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/tools/ToolPost.h"

namespace {

constexpr uint32_t TEXT_CANCEL = 95;
constexpr uint32_t TEXT_MOVE = 124;
constexpr uint32_t TEXT_UNLOAD = 125;

enum Command : int32_t { MOVE = 1, UNLOAD = 2, CANCEL = 3 };

} // namespace

MoveTypeTool::MoveTypeTool(GuiServices& gui, ToolBar& toolBar)
    : m_gui(&gui)
    , m_toolBar(&toolBar)
{
    m_layout = ReActionLayout::create();
    m_layout->setOrientation(ReActionLayout::VERTICAL);
    m_layout->setHorizontalAlignment(ReActionLayout::CENTRE);
    m_layout->setVerticalAlignment(ReActionLayout::CENTRE);
    addButton(TEXT_MOVE, MOVE);
    addButton(TEXT_UNLOAD, UNLOAD);
    addButton(TEXT_CANCEL, CANCEL);
    // Comes last because a constructor that throws gets no destructor call, so nothing would
    // switch End Action on again.
    m_gui->setEndActionEnabled(false);
}

MoveTypeTool::~MoveTypeTool()
{
    m_gui->setEndActionEnabled(true);
}

void MoveTypeTool::addButton(uint32_t text, int32_t command)
{
    auto button = ReActionButton::create(Catalog().getString(text));
    button->setCommand(command);
    button->setActionListener(this);
    m_layout->add(button);
}

void MoveTypeTool::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<const ReActionButton*>(event.getSource());
    if (!button)
        return;
    // Copied to a local, so that the post reads no member of a tool that a subscriber may drop.
    const ToolBar* key = m_toolBar;
    switch (button->getCommand()) {
    case MOVE:
        postToolMessage<MoveStartMessage>(key);
        break;
    case UNLOAD:
        postToolMessage<MoveStartUnloadMessage>(key);
        break;
    case CANCEL:
        postToolMessage<AbortMoveMessage>(key);
        break;
    default:
        break;
    }
}
