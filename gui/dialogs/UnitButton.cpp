/*
 * Stacks a picture button over a read-only number button and passes on presses of the picture as
 * its own. The picture button reports to this object, which sends its listener a new event with
 * itself as the source; UnitButtonController relies on that when it casts the source to UnitButton
 * to read the type.
 */
#include "gui/dialogs/UnitButton.h"

#include "gui/render/UnitImages.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"

UnitButton::UnitButton(const NationId& nation, const UnitType& type, uint32_t number)
    : m_unitType(type)
{
    setOrientation(VERTICAL);
    setHorizontalAlignment(CENTRE);
    setVerticalAlignment(CENTRE);
    setSpaceOuter(false);
    {
        // The image source is needed only for this one lookup and goes at the end of the block.
        UnitImages images;
        m_picture = ReActionBitMap::create(images.getUnitImage(type, nation));
    }
    m_pictureButton = ReActionButton::create(m_picture);
    m_pictureButton->setActionListener(this);
    add(m_pictureButton);
    m_numberButton = ReActionButton::create();
    m_numberButton->setInteger(static_cast<long>(number));
    m_numberButton->setReadOnly(true);
    add(m_numberButton);
    for (const auto& child : {std::static_pointer_cast<ReActionObject>(m_pictureButton),
                              std::static_pointer_cast<ReActionObject>(m_numberButton)}) {
        setChildWeightedWidth(child, 0);
        setChildWeightedHeight(child, 0);
    }
}

UnitButton::~UnitButton() = default;

void UnitButton::actionPerformed(ActionEvent&)
{
    if (!m_listener)
        return;
    ActionEvent event(this);
    m_listener->actionPerformed(event);
}
