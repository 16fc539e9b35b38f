#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/Nation.h"

// Calls add with the type, nation and count of each cargo entry of a stack on the board or of
// an attacking stack, in list order.
template <typename Stack, typename Add>
void forEachCargo(Stack& stack, Add&& add)
{
    if (!stack.hasCargo())
        return;
    for (auto cargo = stack.cargo(); cargo.hasNext();) {
        const auto* entry = cargo.next();
        add(entry->unitType(), entry->nation()->nationId(), entry->count());
    }
}
