/*
 * Stacks two labelled number fields in a centred panel. The owner pushes each value in through its
 * setter; the report computes nothing itself.
 */
#include "gui/tools/NeutralCostReport.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/tools/ReportText.h"

namespace {

constexpr uint32_t TEXT_TREASURY = 76;
constexpr uint32_t TEXT_NEUTRAL_COST = 127;
constexpr int REPORT_FONT = 10;

} // namespace

NeutralCostReport::NeutralCostReport(GuiServices& gui)
    : m_gui(&gui)
{
    Catalog catalog;
    m_layout = ReActionLayout::create();
    m_layout->setOrientation(ReActionLayout::VERTICAL);
    m_layout->setHorizontalAlignment(ReActionLayout::CENTRE);
    m_layout->setVerticalAlignment(ReActionLayout::CENTRE);
    m_layout->setBevelStyle(ReActionLayout::PANEL);
    const Font& font = *m_gui->getFont(REPORT_FONT);
    m_neutralCost = ReActionField::create(catalog.getString(TEXT_NEUTRAL_COST), font);
    // The order of the add calls sets the order in the column, so the cost is added first,
    // whatever the order of the members.
    m_layout->add(m_neutralCost);
    m_treasury = ReActionField::create(catalog.getString(TEXT_TREASURY), font);
    m_layout->add(m_treasury);
}

NeutralCostReport::~NeutralCostReport() = default;

void NeutralCostReport::setNeutralCost(uint32_t cost)
{
    // Formatted as unsigned: 4000000000 appears as that number and not as a negative one.
    m_neutralCost->setText(reportNumber(cost));
}

void NeutralCostReport::setTreasury(uint32_t treasury)
{
    m_treasury->setText(reportNumber(treasury));
}
