/*
 * Keeps a list of unit types with their counts and shows the chosen one as a picture and a number
 * above two arrow buttons. Server views fill and correct the list, and the arrows move the choice
 * round it in a ring. A change is first drawn by showChoice and then reported to the listener,
 * which can read it back through getChoice. m_choice is an index into m_entries, or empty when
 * nothing is chosen, so it must be worked out again whenever entries are added or removed.
 */
#include "gui/tools/ToolBarDeploymentChooser.h"

#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "gui/map/GuiServices.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ChangeEvent.h"
#include "gui/toolkit/ChangeListener.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/tools/ReportText.h"
#include "gui/tools/invalid_choice.h"

#include <algorithm>

namespace {

constexpr int COUNT_FONT = 5;

// Added with weighted height and width 0: it keeps its smallest size.
void addFixed(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& child)
{
    layout.add(child);
    layout.setChildWeightedHeight(child, 0);
    layout.setChildWeightedWidth(child, 0);
}

std::shared_ptr<ReActionButton> shownValue()
{
    auto button = ReActionButton::create(std::string());
    button->setReadOnly(true);
    button->setBevelStyle(ReActionButton::NO_FRAME);
    return button;
}

} // namespace

// The picture is made once per entry; stepping through the list and changing a count reuse it.
ToolBarDeploymentChooser::Entry::Entry(const UnitType& type, const NationId& nation, uint32_t count)
    : type(type)
    , count(count)
    , picture(ReActionBitMap::create(UnitImages().getUnitImage(type, nation)))
{
}

ToolBarDeploymentChooser::ToolBarDeploymentChooser(GuiServices* gui)
    : m_gui(gui)
{
    setOrientation(VERTICAL);
    setHorizontalAlignment(CENTRE);
    setShrinkWrap(true);
    setBevelStyle(GROUP_FRAME);
    m_choiceBox = ReActionLayout::create();
    m_choiceBox->setOrientation(VERTICAL);
    m_choiceBox->setBevelStyle(GROUP_FRAME);
    m_choiceBox->setHorizontalAlignment(CENTRE);
    addFixed(*this, m_choiceBox);
    m_pictureButton = shownValue();
    m_choiceBox->add(m_pictureButton);
    // Keeps room for a unit picture even while none is set.
    m_choiceBox->setChildMinSize(m_pictureButton, UnitImages().getUnitImageSize());
    m_countButton = shownValue();
    m_countButton->setFont(*m_gui->getFont(COUNT_FONT));
    addFixed(*m_choiceBox, m_countButton);
    auto arrows = ReActionLayout::create();
    arrows->setOrientation(HORIZONTAL);
    arrows->setBevelStyle(GROUP_FRAME);
    addFixed(*this, arrows);
    addArrow(*arrows, ReActionButton::LEFT_ARROW, PREVIOUS);
    addArrow(*arrows, ReActionButton::RIGHT_ARROW, NEXT);
}

ToolBarDeploymentChooser::~ToolBarDeploymentChooser() = default;

std::shared_ptr<ToolBarDeploymentChooser> ToolBarDeploymentChooser::create(GuiServices* gui)
{
    return std::make_shared<ToolBarDeploymentChooser>(gui);
}

void ToolBarDeploymentChooser::addArrow(ReActionLayout& row, int32_t glyph, Command command)
{
    auto arrow = ReActionButton::create(static_cast<ReActionButton::Glyph>(glyph));
    arrow->setActionListener(this);
    arrow->setCommand(command);
    row.add(arrow);
    row.setChildNominalSize(arrow, true);
}

std::optional<size_t> ToolBarDeploymentChooser::find(const UnitType& type) const
{
    // Only the type is compared, not the nation, so the type acts as the key of an entry.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&type](const Entry& entry) { return entry.type == type; });
    if (it == m_entries.end())
        return std::nullopt;
    return static_cast<size_t>(it - m_entries.begin());
}

void ToolBarDeploymentChooser::update(const client::StartUnitDeploymentRequest& view)
{
    // Once the list has entries, a further start view is ignored; later changes come through the
    // other overload.
    if (!m_entries.empty())
        return;
    for (size_t index = 0; index < view.getUnitCount(); ++index) {
        const auto& unit = view.getUnit(index);
        m_entries.emplace_back(unit.getUnitType(), unit.getNationId(), unit.getCount());
    }
    // An empty start view leaves the choice empty and fires no event.
    if (m_entries.empty())
        return;
    m_choice = 0;
    showChoice();
    fireStateChanged();
}

void ToolBarDeploymentChooser::update(const client::UpdateDeployableUnitsRequest& view)
{
    // The type is copied out, because the erasing and appending below can shift the indexes and
    // move the entries.
    const std::optional<UnitType> chosen = m_choice ? std::optional(m_entries[*m_choice].type) : std::nullopt;
    const auto listed = [&view](const UnitType& type) {
        for (size_t index = 0; index < view.getUnitCount(); ++index)
            if (view.getUnit(index).getUnitType() == type)
                return true;
        return false;
    };
    std::erase_if(m_entries, [&listed](const Entry& entry) { return !listed(entry.type); });
    for (size_t index = 0; index < view.getUnitCount(); ++index) {
        const auto& unit = view.getUnit(index);
        // A known type keeps its place and picture and takes only the new count; a new type goes
        // to the end.
        if (const auto known = find(unit.getUnitType()))
            m_entries[*known].count = unit.getCount();
        else
            m_entries.emplace_back(unit.getUnitType(), unit.getNationId(), unit.getCount());
    }
    // With three types listed and the third chosen, a view without the first moves the chosen one
    // from index 2 to 1, and find returns 1. If the chosen type itself has gone, the choice falls
    // back to index 0, or stays empty when no entry is left.
    m_choice = chosen ? find(*chosen) : std::nullopt;
    if (!m_choice && !m_entries.empty())
        m_choice = 0;
    showChoice();
    // Fired even when the choice is the same or empty; an empty one is how the bar learns that no
    // units are left.
    fireStateChanged();
}

UnitType ToolBarDeploymentChooser::getChoice() const
{
    if (!m_choice)
        throw invalid_choice();
    return m_entries[*m_choice].type;
}

void ToolBarDeploymentChooser::actionPerformed(ActionEvent& event)
{
    // With one entry a step would end where it began; with none, the subtraction below would wrap.
    if (m_entries.size() < 2)
        return;
    const auto* arrow = dynamic_cast<const ReActionButton*>(event.getSource());
    if (!arrow)
        return;
    const size_t last = m_entries.size() - 1;
    switch (arrow->getCommand()) {
    case PREVIOUS:
        // With 3 entries last is 2: from 0 the step goes round to 2, from 2 to 1. An empty choice
        // counts as the first entry.
        m_choice = !m_choice || *m_choice == 0 ? last : *m_choice - 1;
        break;
    case NEXT:
        // The other way round the ring: from 2 to 0, and an empty choice also lands on 0.
        m_choice = !m_choice || *m_choice >= last ? 0 : *m_choice + 1;
        break;
    default:
        return;
    }
    try {
        showChoice();
    } catch (...) {
        // A press must not end the program; the shown entry lags behind until the next change.
        return;
    }
    fireStateChanged();
}

void ToolBarDeploymentChooser::showChoice()
{
    if (!m_choice) {
        m_pictureButton->setImage(nullptr);
        m_pictureButton->clearText();
        m_countButton->clearText();
        return;
    }
    const Entry& entry = m_entries[*m_choice];
    m_pictureButton->setImage(entry.picture);
    m_countButton->setText(reportNumber(entry.count));
}

void ToolBarDeploymentChooser::fireStateChanged()
{
    // Without a listener the change still stands and is shown; only the report of it is left out.
    if (!m_listener)
        return;
    // The event lives on the stack, so it is valid only during the call.
    ChangeEvent event(this);
    m_listener->stateChanged(event);
}
