/*
 * Builds the row of one stack, a picture button above a count, and passes what happens on the
 * picture to a single listener. The create functions that take carried pictures first compose one
 * picture, then go through the plain create, which constructs the row and calls buildLayout. A
 * press comes back to the row through actionPerformed, help through ImageButton, and both are
 * dropped while no listener is set.
 */
#include "gui/battle/BattleUnit.h"

#include "gui/battle/BattleUnitListener.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/ReActionBitMap.h"

namespace {

Size sizeOf(const PrivateImage& image)
{
    return image.getBitMap()->getSize();
}

// A copy of the picture with the carried pictures in its bottom corners, all at the first one's y.
std::shared_ptr<PrivateImage> compose(const PrivateImage& picture, const PrivateImage& first, const PrivateImage* second)
{
    auto copy = PrivateImage::create(picture);
    const Size size = sizeOf(picture);
    // Measured from the first picture only: with a picture 40 high and a first one 12 high, y is
    // 28. A second one 10 high is drawn at 28 too and ends 2 above the bottom edge.
    const int32_t y = size.getHeight() - sizeOf(first).getHeight();
    copy->drawOnto(first, Location(0, y));
    // Set against the right edge: a second picture 15 wide on one 60 wide starts at x 45.
    if (second)
        copy->drawOnto(*second, Location(size.getWidth() - sizeOf(*second).getWidth(), y));
    return copy;
}

} // namespace

BattleUnit::ImageButton::ImageButton(const std::shared_ptr<ReActionBitMap>& picture, BattleUnit* owner)
    : ReActionButton(picture)
    , m_owner(owner)
{
}

std::shared_ptr<BattleUnit::ImageButton> BattleUnit::ImageButton::create(const std::shared_ptr<ReActionBitMap>& picture,
                                                                        BattleUnit* owner)
{
    return std::make_shared<ImageButton>(picture, owner);
}

void BattleUnit::ImageButton::gadgetHelp()
{
    // m_owner is a plain pointer, so the row must still exist whenever its button is asked for
    // help.
    m_owner->gadgetHelp();
}

// Leaves both buttons null. setCount needs the count button, so a row is ready for use only after
// buildLayout, which create calls.
BattleUnit::BattleUnit(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId, uint32_t count)
    : m_unitId(unitId)
    , m_count(count)
    , m_image(picture)
{
}

BattleUnit::~BattleUnit() = default;

std::shared_ptr<BattleUnit> BattleUnit::create(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId,
                                               uint32_t count)
{
    auto unit = std::make_shared<BattleUnit>(picture, unitId, count);
    unit->buildLayout();
    return unit;
}

std::shared_ptr<BattleUnit> BattleUnit::create(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId,
                                               uint32_t count, const std::shared_ptr<PrivateImage>& carried)
{
    // Both pictures are dereferenced and must not be null.
    return create(compose(*picture, *carried, nullptr), unitId, count);
}

std::shared_ptr<BattleUnit> BattleUnit::create(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId,
                                               uint32_t count, const std::shared_ptr<PrivateImage>& firstCarried,
                                               const std::shared_ptr<PrivateImage>& secondCarried)
{
    // Only the second carried picture may be null; the result is then the same as with one carried
    // picture.
    return create(compose(*picture, *firstCarried, secondCarried.get()), unitId, count);
}

void BattleUnit::buildLayout()
{
    m_picture = ReActionBitMap::create(m_image);
    m_pictureButton = ImageButton::create(m_picture, this);
    m_pictureButton->setActionListener(this);
    add(m_pictureButton);
    setChildWeightedWidth(m_pictureButton, 0);
    setChildWeightedHeight(m_pictureButton, 0);
    m_countButton = ReActionButton::create(static_cast<int32_t>(m_count));
    // The count button gets no action listener either, so a stack is chosen through its picture
    // alone.
    m_countButton->setReadOnly(true);
    add(m_countButton);
    setChildWeightedWidth(m_countButton, 0);
    setChildWeightedHeight(m_countButton, 0);
    setOrientation(VERTICAL);
    setHorizontalAlignment(CENTRE);
    setVerticalAlignment(CENTRE);
    setSpaceOuter(false);
}

void BattleUnit::setCount(uint32_t count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countButton->setInteger(static_cast<int32_t>(count));
}

void BattleUnit::setTerritoryId(const TerritoryId& territory) noexcept
{
    // Tells a territory that was set from the default value m_territory starts with.
    m_territory = territory;
    m_hasTerritory = true;
}

void BattleUnit::gadgetHelp()
{
    if (m_listener)
        m_listener->battleUnitMarked(this);
}

void BattleUnit::actionPerformed(ActionEvent&)
{
    if (m_listener)
        m_listener->battleUnitChosen(this);
}
