/*
 * Lays out one nation's panel and keeps pointers to the gadgets that change later. The constructor
 * stacks the heading with flag and name, the two number fields, a separator and the column of
 * technology lines. Afterwards the setters write into the kept fields, and enableTechnology lights
 * up single lines; nothing is laid out again.
 */
#include "gui/dialogs/NationSummary.h"

#include "foundation/ids/TechnologyId.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/ReActionBevel.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLabel.h"

namespace {

constexpr uint32_t TEXT_TREASURY = 76;
constexpr uint32_t TEXT_INCOME = 93;

} // namespace

NationSummary::NationSummary(GuiServices& gui, const NationId& nation, uint32_t income, uint32_t treasury)
    : m_nation(nation)
{
    Catalog catalog;
    setOrientation(VERTICAL);
    setBevelStyle(GROUP_FRAME);
    setSpaceInner(true);

    auto heading = ReActionLayout::create();
    heading->setOrientation(HORIZONTAL);
    heading->setVerticalAlignment(CENTRE);
    {
        UnitImages images;
        heading->add(ReActionBitMap::create(images.getSmallFlagImage(nation)));
    }
    heading->add(ReActionLabel::create(gui.getNationName(nation)));
    add(heading);
    // The heading takes no spare room in either direction, so flag and name stay together at their
    // own size.
    setChildWeightedWidth(heading, 0);
    setChildWeightedHeight(heading, 0);

    m_incomeField = ReActionField::create(catalog.getString(TEXT_INCOME));
    m_incomeField->setInteger(static_cast<long>(income));
    add(m_incomeField);
    m_treasuryField = ReActionField::create(catalog.getString(TEXT_TREASURY));
    m_treasuryField->setInteger(static_cast<long>(treasury));
    add(m_treasuryField);
    // The fields may grow in width but not in height, so that spare height does not pull the two
    // numbers apart.
    setChildWeightedHeight(m_incomeField, 0);
    setChildWeightedHeight(m_treasuryField, 0);
    // A line across the panel between the numbers and the technologies.
    auto separator = ReActionBevel::create(ReActionBevel::HORIZONTAL_BAR);
    add(separator);
    setChildWeightedHeight(separator, 0);

    // The six lines are packed without room between or around them, so that they read as one list.
    auto column = ReActionLayout::create();
    column->setOrientation(VERTICAL);
    column->setShrinkWrap(true);
    column->setSpaceOuter(false);
    column->setSpaceInner(false);
    for (size_t i = 0; i < TECHNOLOGIES; ++i) {
        // Technology ids start at 1 and the array at 0: index 0 holds technology 1 and index 5
        // holds technology 6. enableTechnology relies on this shift.
        auto line = ReActionButton::create(gui.getTechnologyName(TechnologyId(static_cast<uint32_t>(i + 1))));
        // A button serves as a line of text here because it can be drawn ghosted: read-only and
        // without a frame it does not look like a button, and disabled it stands for a technology
        // not yet developed.
        line->setReadOnly(true);
        line->setBevelStyle(ReActionButton::NO_FRAME);
        line->setEnabled(false);
        column->add(line);
        // Moved only after the column has received the line, since the local pointer is empty from
        // here on.
        m_technologyLines[i] = std::move(line);
    }
    add(column);
    setChildWeightedWidth(column, 0);
    setChildWeightedHeight(column, 0);
}

NationSummary::~NationSummary() = default;

std::shared_ptr<NationSummary> NationSummary::create(GuiServices& gui, const NationId& nation, uint32_t income,
                                                     uint32_t treasury)
{
    return std::make_shared<NationSummary>(gui, nation, income, treasury);
}

void NationSummary::enableTechnology(const TechnologyId& technology)
{
    const uint32_t value = technology.value();
    // Both bounds are checked before the subtraction. The value is unsigned, so 0 would wrap
    // around to a huge index, and 7 would lie one past the last line. A line once enabled is not
    // disabled again by this class.
    if (value >= 1 && value <= TECHNOLOGIES)
        m_technologyLines[value - 1]->setEnabled(true);
}

void NationSummary::setIncome(uint32_t income)
{
    m_incomeField->setInteger(static_cast<long>(income));
}

void NationSummary::setTreasury(uint32_t treasury)
{
    m_treasuryField->setInteger(static_cast<long>(treasury));
}
