#pragma once

#include "server/requests/FieldRequest.h"

#include <string>

// Saves the game in progress.
class SaveGameRequest : public FieldRequest<std::string, bool> {
public:
    using FieldRequest::FieldRequest;

    // The file to write.
    const std::string& getFileName() const { return field<0>(); }
    // Whether an existing file may be replaced.
    bool getOverwrite() const { return field<1>(); }
};
