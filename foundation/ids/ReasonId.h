#pragma once

#include "Identifier.h"

// Why a request was refused; every response carries one.
class ReasonId : public Identifier<ReasonId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "ReasonId";

    static const ReasonId UNSPECIFIED;         // no particular reason; what a response carries unless its handler sets another
    static const ReasonId TOO_FEW_CASUALTIES;  // fewer casualties chosen than the hits require
    static const ReasonId TOO_MANY_CASUALTIES; // more casualties chosen than the hits allow
    static const ReasonId FILE_NOT_FOUND;      // the saved game to open does not exist
    static const ReasonId FILE_EXISTS;         // the file to save to exists and overwriting was not asked for
    static const ReasonId BATTLE_IN_PROGRESS;  // no saving while a battle is being fought
};

constinit inline const ReasonId ReasonId::UNSPECIFIED{1};
constinit inline const ReasonId ReasonId::TOO_FEW_CASUALTIES{5};
constinit inline const ReasonId ReasonId::TOO_MANY_CASUALTIES{6};
constinit inline const ReasonId ReasonId::FILE_NOT_FOUND{7};
constinit inline const ReasonId ReasonId::FILE_EXISTS{8};
constinit inline const ReasonId ReasonId::BATTLE_IN_PROGRESS{9};
