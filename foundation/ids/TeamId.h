#pragma once

#include "Identifier.h"

// A side.
class TeamId : public Identifier<TeamId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "TeamId";

    static const TeamId TEAM_1; // Germany and Japan
    static const TeamId TEAM_2; // United Kingdom, United States and Soviet Union
};

constinit inline const TeamId TeamId::TEAM_1{1};
constinit inline const TeamId TeamId::TEAM_2{2};
