/*
 * Stacks two read-only buttons, a framed picture and a frameless number, into one display entry.
 * Buttons serve here as plain picture and text holders, so read-only keeps them from reacting to
 * clicks.
 */
#include "gui/tools/CargoUnit.h"

#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/tools/ReportText.h"

CargoUnit::CargoUnit(const std::shared_ptr<PrivateImage>& picture, uint32_t count)
{
    setOrientation(VERTICAL);
    setSpaceOuter(false);
    m_pictureButton = ReActionButton::create(ReActionBitMap::create(picture));
    m_pictureButton->setReadOnly(true);
    m_pictureButton->setBevelStyle(ReActionButton::THIN_FRAME);
    // The order of the add calls puts the picture on top in the vertical layout.
    add(m_pictureButton);
    m_countButton = ReActionButton::create(reportNumber(count));
    m_countButton->setReadOnly(true);
    m_countButton->setBevelStyle(ReActionButton::NO_FRAME);
    add(m_countButton);
}

CargoUnit::~CargoUnit() = default;

std::shared_ptr<CargoUnit> CargoUnit::create(const std::shared_ptr<PrivateImage>& picture, uint32_t count)
{
    return std::make_shared<CargoUnit>(picture, count);
}
