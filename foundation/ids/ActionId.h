#pragma once

#include "Identifier.h"

// A phase of a nation's turn; the phases run from RESEARCH to COLLECT_INCOME.
class ActionId : public Identifier<ActionId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "ActionId";

    static const ActionId RESERVED;            // not a phase
    static const ActionId RESEARCH;
    static const ActionId PURCHASE;            // purchase of units
    static const ActionId COMBAT_MOVEMENT;
    static const ActionId RESOLVE_COMBAT;      // resolution of the battles
    static const ActionId NON_COMBAT_MOVEMENT;
    static const ActionId PLACE_UNITS;         // placement of the purchased units
    static const ActionId COLLECT_INCOME;
};

constinit inline const ActionId ActionId::RESERVED{1};
constinit inline const ActionId ActionId::RESEARCH{2};
constinit inline const ActionId ActionId::PURCHASE{3};
constinit inline const ActionId ActionId::COMBAT_MOVEMENT{4};
constinit inline const ActionId ActionId::RESOLVE_COMBAT{5};
constinit inline const ActionId ActionId::NON_COMBAT_MOVEMENT{6};
constinit inline const ActionId ActionId::PLACE_UNITS{7};
constinit inline const ActionId ActionId::COLLECT_INCOME{8};
