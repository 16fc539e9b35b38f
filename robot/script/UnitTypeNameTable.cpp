/*
 * Pairs eleven unit types with their script codes, built once on first use; a complex and a new
 * complex have separate codes, so scripts can tell them apart.
 */
#include "UnitTypeNameTable.h"

namespace robot {

UnitTypeNameTable::UnitTypeNameTable()
{
    add(UnitType::INFANTRY, "INF");
    add(UnitType::ARMOR, "ARM");
    add(UnitType::FIGHTER, "FTR");
    add(UnitType::BOMBER, "BMB");
    add(UnitType::AA_GUN, "AA");
    add(UnitType::BATTLESHIP, "BB");
    add(UnitType::CARRIER, "AC");
    add(UnitType::TRANSPORT, "TRN");
    add(UnitType::SUBMARINE, "SUB");
    add(UnitType::COMPLEX, "IC");
    add(UnitType::NEW_COMPLEX, "NIC");
}

const UnitTypeNameTable& UnitTypeNameTable::instance()
{
    static const UnitTypeNameTable table;
    return table;
}

} // namespace robot
