#pragma once

#include "server/requests/GameMasterRequest.h"

// A request kind without a body: whatever follows "Id" is never looked at.
class BodilessRequest : public GameMasterRequest {
public:
    void read(XmlReader&) override {}
};
