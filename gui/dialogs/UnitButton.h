#pragma once

#include "foundation/ids/UnitType.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>

class NationId;
class ReActionBitMap;
class ReActionButton;

// A unit picture that can be pressed, over a read-only number: one unit type of the purchase
// window. A press of the picture reaches the listener with this button as the source.
class UnitButton : public ReActionLayout, public ActionListener {
public:
    ~UnitButton() override;

    const UnitType& getUnitType() const noexcept { return m_unitType; }
    // Not owned; null drops the presses.
    void setActionListener(ActionListener* listener) noexcept { m_listener = listener; }
    const std::shared_ptr<ReActionButton>& getPictureButton() const noexcept { return m_pictureButton; }
    const std::shared_ptr<ReActionButton>& getNumberButton() const noexcept { return m_numberButton; }

    // The press of the picture.
    void actionPerformed(ActionEvent& event) override;

protected:
    // Throws bad_id for a unit type or nation without a picture.
    UnitButton(const NationId& nation, const UnitType& type, uint32_t number);

private:
    ActionListener* m_listener = nullptr;
    std::shared_ptr<ReActionBitMap> m_picture;
    std::shared_ptr<ReActionButton> m_pictureButton;
    std::shared_ptr<ReActionButton> m_numberButton;
    UnitType m_unitType;
};
