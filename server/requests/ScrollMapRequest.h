#pragma once

#include "server/requests/FieldRequest.h"

#include <cstdint>

// Scrolls and zooms every player's map; the values are passed on, not interpreted.
class ScrollMapRequest : public FieldRequest<int32_t, int32_t, int32_t> {
public:
    using FieldRequest::FieldRequest;

    // The scroll position, x then y.
    int32_t getX() const { return field<0>(); }
    int32_t getY() const { return field<1>(); }
    // The zoom.
    int32_t getZoom() const { return field<2>(); }
};
