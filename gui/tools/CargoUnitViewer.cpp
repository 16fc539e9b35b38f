/*
 * Fills a framed row with cargo entries and can measure the space it needs by adding a sample
 * entry for a moment.
 */
#include "gui/tools/CargoUnitViewer.h"

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/render/UnitImages.h"
#include "gui/tools/CargoUnit.h"

namespace {

constexpr uint32_t TEXT_CARGO = 123;
// Two digits, so the measured entry has room for a number of that length.
constexpr uint32_t SAMPLE_COUNT = 99;

} // namespace

CargoUnitViewer::CargoUnitViewer(GuiServices& gui)
    : m_gui(&gui)
{
    setLabel(Catalog().getString(TEXT_CARGO), GROUP_FRAME);
    setSpaceInner(true);
}

CargoUnitViewer::~CargoUnitViewer() = default;

std::shared_ptr<CargoUnitViewer> CargoUnitViewer::create(GuiServices& gui)
{
    return std::make_shared<CargoUnitViewer>(gui);
}

void CargoUnitViewer::addCargo(const UnitType& type, const NationId& nation, uint32_t count)
{
    // The picture is looked up before the row is touched, so a failed lookup leaves the row as it
    // was.
    auto entry = CargoUnit::create(UnitImages().getUnitImage(type, nation), count);
    add(entry);
    // Weight 0 in both directions keeps entries from stretching to fill the row.
    setChildWeightedWidth(entry, 0);
    setChildWeightedHeight(entry, 0);
}

Size CargoUnitViewer::getOneRowSize()
{
    addCargo(UnitType::INFANTRY, NationId::GERMANY, SAMPLE_COUNT);
    // addCargo appends, so the last child is the sample; it is removed again once measured.
    const std::shared_ptr<ReActionObject> sample = getChildren().back();
    const Size size = getMinimumSize(*m_gui->getGameScreen());
    remove(sample);
    return size;
}
