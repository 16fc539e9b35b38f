#pragma once

#include "foundation/texts/Messenger.h"

class BattleUnit;

// A row of a battle board was clicked. The pointer is valid only while the message is delivered.
class BattleUnitChosenMessage final : public MessengerMessage {
public:
    explicit BattleUnitChosenMessage(BattleUnit* unit) noexcept
        : m_unit(unit)
    {
    }

    BattleUnit* getBattleUnit() const noexcept { return m_unit; }

private:
    BattleUnit* m_unit;
};
