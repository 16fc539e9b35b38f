#pragma once

#include "client/views/NationState.h"
#include "client/views/ViewRequestKind.h"

namespace client {

// One nation's treasury, income or technologies changed.
class UpdateNationRequest final : public ViewRequestKind<ViewRequestId::UPDATE_NATION>, public NationState {
public:
    void read(XmlReader& reader) override { readState(reader); }
};

} // namespace client
