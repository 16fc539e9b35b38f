#pragma once

#include "foundation/texts/Messenger.h"

class UnitType;

// The placement chooser names the unit type to place; the reference is valid only while the
// message is delivered.
class DeployableUnitChosenMessage final : public MessengerMessage {
public:
    explicit DeployableUnitChosenMessage(const UnitType& type) noexcept
        : m_type(type)
    {
    }

    const UnitType& getUnitType() const noexcept { return m_type; }

private:
    const UnitType& m_type;
};
