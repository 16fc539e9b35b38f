#pragma once

#include "server/requests/FieldRequest.h"

#include <cstdint>

// The first request of every player: the protocol release it speaks.
class ConnectRequest : public FieldRequest<uint32_t, uint32_t> {
public:
    using FieldRequest::FieldRequest;

    // The release, major number.
    uint32_t getReleaseMajor() const { return field<0>(); }
    // Minor number.
    uint32_t getReleaseMinor() const { return field<1>(); }
};
