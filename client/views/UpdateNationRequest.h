#pragma once

#include "client/NationState.h"
#include "client/ViewRequestKind.h"

namespace client {

// One nation's treasury, income or technologies changed.
class UpdateNationRequest final : public ViewRequestKind<ViewRequestId::UPDATE_NATION>, public NationState {
public:
    void read(XmlReader& reader) override { readState(reader); }
};

} // namespace client
