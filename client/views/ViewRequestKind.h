#pragma once

#include "client/views/ViewRequest.h"
#include "client/views/ViewRequestId.h"

namespace client {

// A view kind of number ID that only the server writes: its own write appends nothing.
template <const ViewRequestId& ID>
class ViewRequestKind : public ViewRequest {
public:
    void write(XmlWriter&) const override {}
    const ViewRequestId& getId() const override { return ID; }
};

} // namespace client
