#pragma once

#include "foundation/texts/Messenger.h"

class BattleUnit;

// A row of a battle board was marked. The pointer is valid only while the message is delivered.
class BattleUnitMarkedMessage final : public MessengerMessage {
public:
    explicit BattleUnitMarkedMessage(BattleUnit* unit) noexcept
        : m_unit(unit)
    {
    }

    BattleUnit* getBattleUnit() const noexcept { return m_unit; }

private:
    BattleUnit* m_unit;
};
