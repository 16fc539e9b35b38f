#pragma once

#include "foundation/ids/UnitType.h"
#include "server/requests/FieldRequest.h"

#include <cstdint>

// Buys units of one type.
class BuyUnitRequest : public FieldRequest<UnitType, uint32_t> {
public:
    using FieldRequest::FieldRequest;

    // The type to buy.
    const UnitType& getUnitType() const { return field<0>(); }
    // How many.
    uint32_t getCount() const { return field<1>(); }
};
