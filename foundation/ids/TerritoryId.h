/*
 * Gives each place on the map a typed constant whose value is the number in its name, T1 holding 1
 * and T130 holding 130, with NONE set apart at 999. Reading and writing come from Identifier,
 * which puts the bare number into the document, so these values are part of the format. Nothing
 * here checks a range: a TerritoryId of 131 can be constructed or read like any other, and it is
 * the lookup that has to refuse it.
 */
#pragma once

#include "Identifier.h"

// A land territory or sea zone of the map, T1 to T130 by number, or NONE.
class TerritoryId : public Identifier<TerritoryId> {
public:
    using Identifier::Identifier;
    // Identifier uses this text as the element name in both directions, so changing it makes
    // documents written earlier unreadable.
    static constexpr const char* NAME = "TerritoryId";

    // Only declarations can stand here, since the class is incomplete until its closing brace.
    // Each name needs its entry in the definition below; one left out there still compiles but
    // fails to link where the object is needed.
    static const TerritoryId T1, T2, T3, T4, T5, T6, T7, T8, T9, T10;
    static const TerritoryId T11, T12, T13, T14, T15, T16, T17, T18, T19, T20;
    static const TerritoryId T21, T22, T23, T24, T25, T26, T27, T28, T29, T30;
    static const TerritoryId T31, T32, T33, T34, T35, T36, T37, T38, T39, T40;
    static const TerritoryId T41, T42, T43, T44, T45, T46, T47, T48, T49, T50;
    static const TerritoryId T51, T52, T53, T54, T55, T56, T57, T58, T59, T60;
    static const TerritoryId T61, T62, T63, T64, T65, T66, T67, T68, T69, T70;
    static const TerritoryId T71, T72, T73, T74, T75, T76, T77, T78, T79, T80;
    static const TerritoryId T81, T82, T83, T84, T85, T86, T87, T88, T89, T90;
    static const TerritoryId T91, T92, T93, T94, T95, T96, T97, T98, T99, T100;
    static const TerritoryId T101, T102, T103, T104, T105, T106, T107, T108, T109, T110;
    static const TerritoryId T111, T112, T113, T114, T115, T116, T117, T118, T119, T120;
    // The values 131 to 998 have no constant, and neither has 0, which a default-constructed
    // TerritoryId holds. Such an object therefore compares unequal to NONE.
    static const TerritoryId T121, T122, T123, T124, T125, T126, T127, T128, T129, T130;
    // No territory: an invading stack with nowhere to unlade.
    static const TerritoryId NONE;
};
// One declaration defines all 131 constants, so constinit and inline apply to each of them.
// constinit makes the compiler reject an initialiser that would have to run at start-up, so static
// objects elsewhere can use the constants whatever their own order; inline lets many source files
// include the header and share one object per name. Under the ordering in Identifier, NONE sorts
// after T130.
constinit inline const TerritoryId
    TerritoryId::T1{1}, TerritoryId::T2{2}, TerritoryId::T3{3}, TerritoryId::T4{4}, TerritoryId::T5{5},
    TerritoryId::T6{6}, TerritoryId::T7{7}, TerritoryId::T8{8}, TerritoryId::T9{9}, TerritoryId::T10{10},
    TerritoryId::T11{11}, TerritoryId::T12{12}, TerritoryId::T13{13}, TerritoryId::T14{14}, TerritoryId::T15{15},
    TerritoryId::T16{16}, TerritoryId::T17{17}, TerritoryId::T18{18}, TerritoryId::T19{19}, TerritoryId::T20{20},
    TerritoryId::T21{21}, TerritoryId::T22{22}, TerritoryId::T23{23}, TerritoryId::T24{24}, TerritoryId::T25{25},
    TerritoryId::T26{26}, TerritoryId::T27{27}, TerritoryId::T28{28}, TerritoryId::T29{29}, TerritoryId::T30{30},
    TerritoryId::T31{31}, TerritoryId::T32{32}, TerritoryId::T33{33}, TerritoryId::T34{34}, TerritoryId::T35{35},
    TerritoryId::T36{36}, TerritoryId::T37{37}, TerritoryId::T38{38}, TerritoryId::T39{39}, TerritoryId::T40{40},
    TerritoryId::T41{41}, TerritoryId::T42{42}, TerritoryId::T43{43}, TerritoryId::T44{44}, TerritoryId::T45{45},
    TerritoryId::T46{46}, TerritoryId::T47{47}, TerritoryId::T48{48}, TerritoryId::T49{49}, TerritoryId::T50{50},
    TerritoryId::T51{51}, TerritoryId::T52{52}, TerritoryId::T53{53}, TerritoryId::T54{54}, TerritoryId::T55{55},
    TerritoryId::T56{56}, TerritoryId::T57{57}, TerritoryId::T58{58}, TerritoryId::T59{59}, TerritoryId::T60{60},
    TerritoryId::T61{61}, TerritoryId::T62{62}, TerritoryId::T63{63}, TerritoryId::T64{64}, TerritoryId::T65{65},
    TerritoryId::T66{66}, TerritoryId::T67{67}, TerritoryId::T68{68}, TerritoryId::T69{69}, TerritoryId::T70{70},
    TerritoryId::T71{71}, TerritoryId::T72{72}, TerritoryId::T73{73}, TerritoryId::T74{74}, TerritoryId::T75{75},
    TerritoryId::T76{76}, TerritoryId::T77{77}, TerritoryId::T78{78}, TerritoryId::T79{79}, TerritoryId::T80{80},
    TerritoryId::T81{81}, TerritoryId::T82{82}, TerritoryId::T83{83}, TerritoryId::T84{84}, TerritoryId::T85{85},
    TerritoryId::T86{86}, TerritoryId::T87{87}, TerritoryId::T88{88}, TerritoryId::T89{89}, TerritoryId::T90{90},
    TerritoryId::T91{91}, TerritoryId::T92{92}, TerritoryId::T93{93}, TerritoryId::T94{94}, TerritoryId::T95{95},
    TerritoryId::T96{96}, TerritoryId::T97{97}, TerritoryId::T98{98}, TerritoryId::T99{99}, TerritoryId::T100{100},
    TerritoryId::T101{101}, TerritoryId::T102{102}, TerritoryId::T103{103}, TerritoryId::T104{104}, TerritoryId::T105{105},
    TerritoryId::T106{106}, TerritoryId::T107{107}, TerritoryId::T108{108}, TerritoryId::T109{109}, TerritoryId::T110{110},
    TerritoryId::T111{111}, TerritoryId::T112{112}, TerritoryId::T113{113}, TerritoryId::T114{114}, TerritoryId::T115{115},
    TerritoryId::T116{116}, TerritoryId::T117{117}, TerritoryId::T118{118}, TerritoryId::T119{119}, TerritoryId::T120{120},
    TerritoryId::T121{121}, TerritoryId::T122{122}, TerritoryId::T123{123}, TerritoryId::T124{124}, TerritoryId::T125{125},
    TerritoryId::T126{126}, TerritoryId::T127{127}, TerritoryId::T128{128}, TerritoryId::T129{129}, TerritoryId::T130{130},
    TerritoryId::NONE{999};
