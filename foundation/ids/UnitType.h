/*
 * Names eleven kinds of unit as typed constants numbered 1 to 11 in the order declared. Sorted
 * containers keyed by them run in that order, INFANTRY first and CARRIER last. The inherited write
 * stores the same number, so a new kind can take 12 without disturbing documents already written.
 */
#pragma once

#include "Identifier.h"

// A kind of unit.
class UnitType : public Identifier<UnitType> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "UnitType";

    static const UnitType INFANTRY;
    static const UnitType ARMOR;
    static const UnitType COMPLEX;     // industrial complex of the starting setup; cannot be bought
    static const UnitType NEW_COMPLEX; // industrial complex as bought
    static const UnitType AA_GUN;      // anti-aircraft gun
    static const UnitType FIGHTER;
    static const UnitType BOMBER;
    static const UnitType BATTLESHIP;
    static const UnitType SUBMARINE;
    static const UnitType TRANSPORT;
    static const UnitType CARRIER;     // aircraft carrier
};

constinit inline const UnitType UnitType::INFANTRY{1};
constinit inline const UnitType UnitType::ARMOR{2};
constinit inline const UnitType UnitType::COMPLEX{3};
// Compares unequal to COMPLEX (4 against 3), so code that means either has to test for both.
constinit inline const UnitType UnitType::NEW_COMPLEX{4};
constinit inline const UnitType UnitType::AA_GUN{5};
constinit inline const UnitType UnitType::FIGHTER{6};
constinit inline const UnitType UnitType::BOMBER{7};
constinit inline const UnitType UnitType::BATTLESHIP{8};
constinit inline const UnitType UnitType::SUBMARINE{9};
constinit inline const UnitType UnitType::TRANSPORT{10};
constinit inline const UnitType UnitType::CARRIER{11};
