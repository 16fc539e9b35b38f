#pragma once

#include "foundation/ActionId.h"

// The turn sequence of one game, as the rules see it: which phase is active.
class ActionSequence {
public:
    virtual ~ActionSequence() = default;

    // The ActionId of the active phase; throws std::bad_cast while no phase is active.
    virtual const ActionId& currentState() const = 0;
};
