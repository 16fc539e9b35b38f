/*
 * Builds the report as a centred vertical panel. The two kill counts are added at construction,
 * even when they are 0; the rocket attack line is appended below them later, if there was one. The
 * report font is fetched from GuiServices each time and not kept.
 */
#include "gui/tools/CombatReport.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/tools/ReportText.h"

namespace {

constexpr uint32_t TEXT_FIGHTER_KILLS = 108;
constexpr uint32_t TEXT_BOMBER_KILLS = 109;
constexpr uint32_t TEXT_ROCKET_ATTACK = 314;
constexpr int REPORT_FONT = 10;

} // namespace

CombatReport::CombatReport(GuiServices& gui, uint32_t fighterKills, uint32_t bomberKills)
    : m_gui(&gui)
{
    Catalog catalog;
    m_layout = ReActionLayout::create();
    m_layout->setOrientation(ReActionLayout::VERTICAL);
    m_layout->setHorizontalAlignment(ReActionLayout::CENTRE);
    m_layout->setVerticalAlignment(ReActionLayout::CENTRE);
    m_layout->setBevelStyle(ReActionLayout::PANEL);
    m_layout->setSpaceInner(true);
    const Font& font = *m_gui->getFont(REPORT_FONT);
    // The order here is the order of the lines on the panel.
    const std::pair<uint32_t, uint32_t> counts[] = {{TEXT_FIGHTER_KILLS, fighterKills}, {TEXT_BOMBER_KILLS, bomberKills}};
    for (const auto& [caption, count] : counts) {
        auto field = ReActionField::create(catalog.getString(caption), font);
        field->setText(reportNumber(count));
        m_layout->add(field);
    }
}

CombatReport::~CombatReport() = default;

void CombatReport::setRocketAttack(const NationId& nation, uint32_t amount)
{
    Catalog catalog;
    const Font& font = *m_gui->getFont(REPORT_FONT);
    // A nation without a flag picture throws here, before the report has changed.
    auto flag = ReActionBitMap::create(UnitImages().getSmallFlagImage(nation));
    // Held in a member, so the characters last as long as the report and not just this call. A
    // second call would replace them while the first label is still shown.
    m_amountText = catalog.format(amount);

    auto row = ReActionLayout::create();
    row->setOrientation(ReActionLayout::HORIZONTAL);
    row->setVerticalAlignment(ReActionLayout::CENTRE);
    row->add(ReActionLabel::create(catalog.getString(TEXT_ROCKET_ATTACK), font));
    auto inner = ReActionLayout::create();
    inner->setVerticalAlignment(ReActionLayout::CENTRE);
    inner->add(flag);
    // Keeps the layout from squeezing the flag below the picture's own size.
    inner->setChildMinSize(flag, flag->getSize());
    inner->add(ReActionLabel::create(m_amountText, font));
    row->add(inner);
    // Flag and amount take only the width they need; spare width goes to the caption.
    row->setChildWeightedWidth(inner, 0);
    // The row joins the panel only when complete, so a gadget that fails earlier leaves no
    // half-built line.
    m_layout->add(row);
}
