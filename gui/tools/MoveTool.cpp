/*
 * Builds the tool bar's panel for a move and turns its button presses into messages. The
 * constructor stacks unit image, size, range, optional cargo and buttons in one vertical layout;
 * the setters later change the fields in place. A press arrives in actionPerformed, which posts a
 * message under the tool bar's key, where the move controller listens. The tool itself sends no
 * request and changes no state of the move.
 */
#include "gui/tools/MoveTool.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/map/AbortMoveMessage.h"
#include "gui/map/EndMoveMessage.h"
#include "gui/map/MoveAbortUnloadMessage.h"
#include "gui/map/MoveStartUnloadMessage.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/tools/CargoUnitViewer.h"
#include "gui/tools/ReportText.h"
#include "gui/tools/ToolPost.h"

namespace {

constexpr uint32_t TEXT_RANGE = 91;
constexpr uint32_t TEXT_SIZE = 92;
constexpr uint32_t TEXT_END = 94;
constexpr uint32_t TEXT_CANCEL = 95;
constexpr uint32_t TEXT_UNLOAD = 125;
constexpr uint32_t TEXT_CANCEL_UNLOAD = 126;
constexpr int TOOL_FONT = 11;

// Given to the buttons by addButton and read back in actionPerformed, so both must use the same
// numbers.
enum Command : int32_t { END = 1, CANCEL = 2, UNLOAD = 3, CANCEL_UNLOAD = 4 };

} // namespace

// The order of the add calls is the order of the parts in the vertical layout. The range field
// starts with no number, as only the size is passed in; setRange fills it later.
MoveTool::MoveTool(GuiServices& gui, ToolBar& toolBar, const UnitMoveId& move, uint32_t size, const UnitType& type,
    const NationId& nation, bool cargo, bool spaceInner)
    : m_gui(&gui)
    , m_toolBar(&toolBar)
    , m_move(move)
{
    Catalog catalog;
    const UnitImages images;
    m_layout = ReActionLayout::create();
    m_layout->setOrientation(ReActionLayout::VERTICAL);
    m_layout->setHorizontalAlignment(ReActionLayout::CENTRE);
    m_layout->setVerticalAlignment(ReActionLayout::CENTRE);
    if (spaceInner)
        m_layout->setSpaceInner(true);
    m_layout->add(ReActionBitMap::create(images.getUnitImage(type, nation)));
    const Font& font = *m_gui->getFont(TOOL_FONT);
    m_sizeField = ReActionField::create(catalog.getString(TEXT_SIZE), font);
    m_layout->add(m_sizeField);
    // Writes into m_sizeField, so the field must exist by now.
    setSize(size);
    m_rangeField = ReActionField::create(catalog.getString(TEXT_RANGE), font);
    m_layout->add(m_rangeField);
    // Without cargo m_cargoList stays null, which clearCargo and addCargo rely on to do nothing.
    if (cargo) {
        m_cargoList = CargoUnitViewer::create(gui);
        m_layout->add(m_cargoList);
        // Reserves the height of one row even while the list is empty.
        m_layout->setChildMinHeight(m_cargoList, static_cast<int32_t>(m_cargoList->getOneRowSize().height));
        // Both unload buttons are always there together; the state of the move decides which one
        // counts. While moving, Cancel Unload is ignored; while unloading, Unload is.
        addButton(TEXT_UNLOAD, UNLOAD);
        addButton(TEXT_CANCEL_UNLOAD, CANCEL_UNLOAD);
    }
    addButton(TEXT_END, END);
    addButton(TEXT_CANCEL, CANCEL);
}

MoveTool::~MoveTool()
{
    // The tool lets go of the parts before the layout they were added to.
    m_cargoList.reset();
    m_rangeField.reset();
    m_sizeField.reset();
    m_layout.reset();
}

void MoveTool::addButton(uint32_t text, int32_t command)
{
    auto button = ReActionButton::create(Catalog().getString(text));
    // The button gets a plain pointer to this tool, so it must not report a press after the tool
    // is gone.
    button->setActionListener(this);
    button->setFont(*m_gui->getFont(TOOL_FONT));
    button->setCommand(command);
    m_layout->add(button);
}

void MoveTool::setSize(uint32_t size)
{
    m_sizeField->setText(reportNumber(size));
}

void MoveTool::setRange(uint32_t range)
{
    m_rangeField->setText(reportNumber(range));
}

void MoveTool::clearCargo()
{
    // A tool built without cargo accepts the call and ignores it, so callers need not know which
    // kind they hold.
    if (m_cargoList)
        m_cargoList->clear();
}

void MoveTool::addCargo(const UnitType& type, const NationId& nation, uint32_t count)
{
    if (m_cargoList)
        m_cargoList->addCargo(type, nation, count);
}

void MoveTool::actionPerformed(ActionEvent& event)
{
    // The cast gives null for a source that is no button, and also for a missing source; both are
    // ignored.
    const auto* button = dynamic_cast<const ReActionButton*>(event.getSource());
    if (!button)
        return;
    // The key has to be the tool bar, not this tool: the controller subscribed under the bar's
    // pointer and would not hear another.
    const ToolBar* key = m_toolBar;
    switch (button->getCommand()) {
    case END:
        postToolMessage<EndMoveMessage>(key);
        break;
    case CANCEL:
        postToolMessage<AbortMoveMessage>(key);
        break;
    case UNLOAD:
        postToolMessage<MoveStartUnloadMessage>(key);
        break;
    case CANCEL_UNLOAD:
        postToolMessage<MoveAbortUnloadMessage>(key);
        break;
    default:
        break;
    }
}
