#pragma once

#include "foundation/ActionId.h"

// What every phase state of the turn has in common: the phase it stands for.
class ActionState {
public:
    virtual ~ActionState() = default;
    virtual const ActionId& actionId() const = 0;
};
