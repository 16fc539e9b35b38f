#pragma once

#include "Identifier.h"

// The step a battle has reached.
class BattlePhase : public Identifier<BattlePhase> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "BattlePhase";

    static const BattlePhase NOT_BEGUN;                      // set up, not begun
    static const BattlePhase ATTACKER_SUBMARINES_FIRE;       // the attacking submarines fire first
    static const BattlePhase RESERVED;                       // no battle uses it
    static const BattlePhase REMOVE_SUBMARINE_CASUALTIES;    // casualties of the submarines' first strike leave
    static const BattlePhase ANTIAIRCRAFT_FIRE;
    static const BattlePhase REMOVE_ANTIAIRCRAFT_CASUALTIES;
    static const BattlePhase ATTACKER_FIRES;
    static const BattlePhase REMOVE_CASUALTIES;              // after both sides fired
    static const BattlePhase DEFENDER_FIRES;
    static const BattlePhase REMOVE_ONE_SIDED_CASUALTIES;    // when only the attacker could fire
    static const BattlePhase REMOVE_WITHDRAWALS;             // the attacker's withdrawn stacks leave
    static const BattlePhase ATTACKER_SUBMARINES_WITHDRAW;
    static const BattlePhase DEFENDER_SUBMARINES_WITHDRAW;
    static const BattlePhase STOP;                           // the battle is over
};

constinit inline const BattlePhase BattlePhase::NOT_BEGUN{1};
constinit inline const BattlePhase BattlePhase::ATTACKER_SUBMARINES_FIRE{2};
constinit inline const BattlePhase BattlePhase::RESERVED{3};
constinit inline const BattlePhase BattlePhase::REMOVE_SUBMARINE_CASUALTIES{4};
constinit inline const BattlePhase BattlePhase::ANTIAIRCRAFT_FIRE{5};
constinit inline const BattlePhase BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES{6};
constinit inline const BattlePhase BattlePhase::ATTACKER_FIRES{7};
constinit inline const BattlePhase BattlePhase::REMOVE_CASUALTIES{8};
constinit inline const BattlePhase BattlePhase::DEFENDER_FIRES{9};
constinit inline const BattlePhase BattlePhase::REMOVE_ONE_SIDED_CASUALTIES{10};
constinit inline const BattlePhase BattlePhase::REMOVE_WITHDRAWALS{11};
constinit inline const BattlePhase BattlePhase::ATTACKER_SUBMARINES_WITHDRAW{12};
constinit inline const BattlePhase BattlePhase::DEFENDER_SUBMARINES_WITHDRAW{13};
constinit inline const BattlePhase BattlePhase::STOP{14};
