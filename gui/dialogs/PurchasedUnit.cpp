/*
 * Stacks two read-only buttons, used purely for display, in a vertical layout. Both are filled
 * once in the constructor and nothing changes them later, so a different count takes a new item.
 */
#include "gui/dialogs/PurchasedUnit.h"

#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"

PurchasedUnit::PurchasedUnit(const std::shared_ptr<PrivateImage>& picture, uint32_t count)
{
    setOrientation(VERTICAL);
    setSpaceOuter(false);
    m_pictureButton = ReActionButton::create(ReActionBitMap::create(picture));
    m_pictureButton->setReadOnly(true);
    m_pictureButton->setBevelStyle(ReActionButton::THIN_FRAME);
    add(m_pictureButton);
    m_countButton = ReActionButton::create();
    m_countButton->setInteger(static_cast<long>(count));
    m_countButton->setReadOnly(true);
    // The number goes without a frame, so only the picture above it looks like a box.
    m_countButton->setBevelStyle(ReActionButton::NO_FRAME);
    add(m_countButton);
}

std::shared_ptr<PurchasedUnit> PurchasedUnit::create(const std::shared_ptr<PrivateImage>& picture, uint32_t count)
{
    return std::make_shared<PurchasedUnit>(picture, count);
}
