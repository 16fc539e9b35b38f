/*
 * Holds the codes that scripts use for territories as one constant array of number and code pairs,
 * and copies them into the lookup table when that is built. The table is built once, on the first
 * call of instance(), and later calls return the same object. A territory added to the map needs a
 * row here before the table can know its code.
 */
#include "TerritoryNameTable.h"

#include <cstdint>

namespace robot {

namespace {

// A plain pair that can stand in a constant array; the TerritoryId is made from the number only
// when the table is filled.
struct Row {
    uint32_t id;
    const char* code;
};

// In the order of the codes, the numbers rise; 5 and 51, sea zones without borders, have none.
constexpr Row ROWS[] = {
    {1, "AFG"}, {2, "ALA"}, {3, "ALG"}, {4, "ANG"}, {6, "ARG"}, {7, "ASC"}, {8, "AUS"}, {9, "AZO"},
    {10, "BAL"}, {11, "BAR"}, {12, "BEN"}, {13, "BER"}, {14, "BLA"}, {15, "BOL"}, {16, "BOR"}, {17, "BRA"},
    {18, "BUR"}, {19, "CAN"}, {20, "CAR"}, {21, "CAS"}, {22, "CAU"}, {23, "CEL"}, {24, "CGH"}, {25, "CHI"},
    {26, "CMD"}, {27, "CNG"}, {28, "COL"}, {29, "COR"}, {30, "CRI"}, {31, "CUB"}, {32, "EAF"}, {33, "ECA"},
    {34, "ECH"}, {35, "ECO"}, {36, "EEU"}, {37, "EGY"}, {38, "EIO"}, {39, "EMD"}, {40, "EPO"}, {41, "EUS"},
    {42, "EVE"}, {43, "FAR"}, {44, "FDN"}, {45, "FEQ"}, {46, "FIN"}, {47, "GAB"}, {48, "GBR"}, {49, "GER"},
    {50, "GIB"}, {52, "GLP"}, {53, "GOA"}, {54, "GOC"}, {55, "GOM"}, {56, "GSJ"}, {57, "HAW"}, {58, "IND"},
    {59, "IRE"}, {60, "JAV"}, {61, "JFI"}, {62, "JPN"}, {63, "KAZ"}, {64, "KEN"}, {65, "KWA"}, {66, "LAB"},
    {67, "LEN"}, {68, "LIB"}, {69, "MAD"}, {70, "MAN"}, {71, "MCH"}, {72, "MEL"}, {73, "MEX"}, {74, "MIC"},
    {75, "MID"}, {76, "MNG"}, {77, "MOS"}, {78, "MOZ"}, {79, "NAO"}, {80, "NGU"}, {81, "NOR"}, {82, "NOV"},
    {83, "NPO"}, {84, "NZE"}, {85, "OKI"}, {86, "PAN"}, {87, "PEI"}, {88, "PER"}, {89, "PHI"}, {90, "POL"},
    {91, "RDJ"}, {92, "RED"}, {93, "RIO"}, {94, "RYU"}, {95, "SAF"}, {96, "SAO"}, {97, "SAR"}, {98, "SCH"},
    {99, "SCO"}, {100, "SEI"}, {101, "SEU"}, {102, "SIN"}, {103, "SJA"}, {104, "SOK"}, {105, "SOL"}, {106, "SOS"},
    {107, "SPA"}, {108, "SPO"}, {109, "SUL"}, {110, "SUM"}, {111, "SWE"}, {112, "SWI"}, {113, "SWZ"}, {114, "SYR"},
    {115, "TAS"}, {116, "TDC"}, {117, "TIM"}, {118, "TOC"}, {119, "TUR"}, {120, "UKR"}, {121, "WAF"}, {122, "WAK"},
    {123, "WCA"}, {124, "WCO"}, {125, "WEU"}, {126, "WIO"}, {127, "WMD"}, {128, "WPO"}, {129, "WUS"}, {130, "YAK"},
};

} // namespace

TerritoryNameTable::TerritoryNameTable()
{
    // The row {6, "ARG"} becomes TerritoryId(6) with the code ARG. It is the fifth row, so a row's
    // position must not be taken for its id.
    for (const Row& row : ROWS)
        add(TerritoryId(row.id), row.code);
}

const TerritoryNameTable& TerritoryNameTable::instance()
{
    static const TerritoryNameTable table;
    return table;
}

} // namespace robot
