#pragma once

#include "server/requests/FieldRequest.h"

#include <cstdint>

// Buys research dice.
class SetInvestmentRequest : public FieldRequest<uint32_t> {
public:
    using FieldRequest::FieldRequest;

    // The number of dice.
    uint32_t getInvestment() const { return field<0>(); }
};
