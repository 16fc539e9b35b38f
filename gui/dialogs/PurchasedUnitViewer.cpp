/*
 * Fills a labelled row with one fixed item per unit type, and can measure itself with a sample
 * item so that an empty row still gets a sensible size.
 */
#include "gui/dialogs/PurchasedUnitViewer.h"

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/PurchasedUnit.h"
#include "gui/render/UnitImages.h"

namespace {

constexpr uint32_t TEXT_PURCHASED = 79;
constexpr uint32_t SAMPLE_COUNT = 99;

} // namespace

PurchasedUnitViewer::PurchasedUnitViewer(GuiServices& gui)
    : m_gui(gui)
{
    Catalog catalog;
    setLabel(catalog.getString(TEXT_PURCHASED), PANEL);
    setHorizontalAlignment(CENTRE);
    setSpaceInner(true);
}

std::shared_ptr<PurchasedUnitViewer> PurchasedUnitViewer::create(GuiServices& gui)
{
    return std::make_shared<PurchasedUnitViewer>(gui);
}

void PurchasedUnitViewer::addUnit(const UnitType& type, const NationId& nation, uint32_t count)
{
    UnitImages images;
    // The picture is looked up before the row is touched, so a failed lookup leaves the row as it
    // was.
    auto item = PurchasedUnit::create(images.getUnitImage(type, nation), count);
    add(item);
    setChildWeightedWidth(item, 0);
    setChildWeightedHeight(item, 0);
}

// Puts the sample in the row, measures the row and takes the sample out again. Items already
// present count towards the size, so the row should be empty when only one item's room is wanted.
Size PurchasedUnitViewer::getSampleSize()
{
    UnitImages images;
    auto sample = PurchasedUnit::create(images.getUnitImage(UnitType::INFANTRY, NationId::GERMANY), SAMPLE_COUNT);
    add(sample);
    const Size size = getMinimumSize(*m_gui.getGameScreen());
    remove(sample);
    return size;
}
