#pragma once

#include "client/views/ViewRequestKind.h"

namespace client {

// A view kind whose meaning is its number alone: it reads nothing, so elements after "Id" are
// left unread.
template <const ViewRequestId& ID>
class EmptyViewRequest : public ViewRequestKind<ID> {
public:
    void read(XmlReader&) override {}
};

} // namespace client
