#pragma once

#include "server/requests/FieldRequest.h"

#include <string>

// Opens a saved game in place of the game in progress.
class OpenGameRequest : public FieldRequest<std::string> {
public:
    using FieldRequest::FieldRequest;

    // The saved game's file.
    const std::string& getFileName() const { return field<0>(); }
};
