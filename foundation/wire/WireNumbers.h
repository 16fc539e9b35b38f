/*
 * Gives compile-time numbers to the kinds of message and view documents. A message kind is a pair,
 * one member for the request and one for its answer, while a view kind is a single number. Within
 * one numbering no value occurs twice, but the request, response and view numberings overlap: 28
 * is both numbers of SCROLL_MAP and also CHANGE_SCREEN_MODE. A reader therefore has to know which
 * sort of document it holds before an "Id" means anything. Changing a value here changes the wire,
 * so both ends must be built with it.
 */
#pragma once

#include <cstdint>

// The numbers of the wire: the "Id" of every document kind the server and its peers exchange.
// Both ends and the robot build their identifier constants from these, so the numbering stands
// once.
namespace wire {

// A message kind's two numbers: the request's own and that of the response answering it. The
// two are separate numberings; a kind's two numbers often differ.
struct MessageNumbers {
    // The constants fill the members by position, request first. Both have the same type, so a
    // swapped pair still compiles.
    uint32_t request;
    uint32_t response;
};

namespace message {

// From here through SCROLL_MAP the two numbers of a kind agree, so code that takes the wrong
// member goes unnoticed with these and fails only with the unequal pairs further down.
inline constexpr MessageNumbers BEGIN_MOVE{1, 1};
inline constexpr MessageNumbers END_MOVE{3, 3};
inline constexpr MessageNumbers ABORT_MOVE{4, 4};
inline constexpr MessageNumbers UNASSIGNED{5, 5}; // defined, carried by no kind
inline constexpr MessageNumbers SHOW_SUMMARY{6, 6};
inline constexpr MessageNumbers BEGIN_BATTLE{7, 7};
inline constexpr MessageNumbers END_BATTLE{8, 8};
inline constexpr MessageNumbers FIRE_ATTACKER{9, 9};
inline constexpr MessageNumbers KILL_ATTACKER{10, 10};
inline constexpr MessageNumbers RESURRECT_ATTACKER{11, 11};
inline constexpr MessageNumbers FIRE_DEFENDER{12, 12};
inline constexpr MessageNumbers KILL_DEFENDER{13, 13};
inline constexpr MessageNumbers RESURRECT_DEFENDER{14, 14};
inline constexpr MessageNumbers REMOVE_CASUALTIES{16, 16};
inline constexpr MessageNumbers SURRENDER{17, 17};
inline constexpr MessageNumbers END_ACTION{22, 22};
inline constexpr MessageNumbers NEW_GAME{23, 23};
inline constexpr MessageNumbers OPEN_GAME{24, 24};
inline constexpr MessageNumbers SAVE_GAME{25, 25};
inline constexpr MessageNumbers CLOSE_GAME{26, 26};
inline constexpr MessageNumbers QUIT_GAME{27, 27};
inline constexpr MessageNumbers SCROLL_MAP{28, 28};
// Request 31 is answered by 70, and 70 is also the request number of BROADCAST_CHAT, so a lookup
// by number must be kept apart for each direction.
inline constexpr MessageNumbers GET_PURCHASED_UNITS{31, 70};
inline constexpr MessageNumbers WITHDRAW_UNIT{37, 37};
inline constexpr MessageNumbers REINSTATE_UNIT{38, 38};
inline constexpr MessageNumbers REMOVE_WITHDRAWALS{39, 39};
inline constexpr MessageNumbers BEGIN_WITHDRAW{40, 40};
inline constexpr MessageNumbers END_WITHDRAW{41, 41};
inline constexpr MessageNumbers GET_ATTACKERS{42, 42};
inline constexpr MessageNumbers GET_DEFENDERS{43, 43};
// From here through GET_UNIT_COST the response is the request plus one, except for
// GET_MOVEABLE_STATE. Thus 49 is the answer to this kind and the request of the next.
inline constexpr MessageNumbers LADE_TO_UNIT{48, 49};
inline constexpr MessageNumbers LADE_TO_MOVE{49, 50};
// Steps out of the run around it: 50 is answered by 59, and 51 is no kind's response.
inline constexpr MessageNumbers GET_MOVEABLE_STATE{50, 59};
inline constexpr MessageNumbers MOVE_TO_TERRITORY{51, 52};
inline constexpr MessageNumbers MOVE_TO_UNIT{52, 53};
inline constexpr MessageNumbers BUY_UNIT{53, 54};
inline constexpr MessageNumbers SELL_UNIT{54, 55};
inline constexpr MessageNumbers DEPLOY_UNIT{55, 56};
inline constexpr MessageNumbers RECALL_UNIT{56, 57};
inline constexpr MessageNumbers GET_UNIT_COST{57, 58};
inline constexpr MessageNumbers LADE_UNIT_FROM{58, 60};
inline constexpr MessageNumbers UNLADE_TO_TERRITORY{59, 61};
// The one kind whose response number is below its request number.
inline constexpr MessageNumbers JOIN_GAME{61, 46};
inline constexpr MessageNumbers LEAVE_GAME{62, 62};
inline constexpr MessageNumbers CONNECT{63, 65};
inline constexpr MessageNumbers DISCONNECT{64, 64};
inline constexpr MessageNumbers GET_BATTLE_STATE{65, 66};
inline constexpr MessageNumbers SET_INVESTMENT{68, 69};
inline constexpr MessageNumbers GET_MOVEABLE_UNITS{69, 71};
inline constexpr MessageNumbers BROADCAST_CHAT{70, 72};
inline constexpr MessageNumbers CHANGE_MOVE_SIZE{71, 73};
// The distance is three here, against one or two in the unequal pairs just above, so a response
// number must be looked up and never computed from the request.
inline constexpr MessageNumbers GET_GAME_MAP{72, 75};

} // namespace message

// The number of each view kind, the "Id" of a view document.
namespace view {

// The view numbers are constant expressions and distinct, so they can label the cases of one
// switch.
inline constexpr uint32_t REFRESH = 1;
inline constexpr uint32_t STOP_PURCHASING = 24;
inline constexpr uint32_t UPDATE_TURN = 25;
inline constexpr uint32_t CLOSE_VIEW = 27;
inline constexpr uint32_t CHANGE_SCREEN_MODE = 28; // posted by the client to itself; the server never sends it
// The list is sorted by number, so a start and its stop may stand far apart: this is 30, its start
// 126.
inline constexpr uint32_t STOP_COMBAT_MOVEMENT = 30;
inline constexpr uint32_t START_NON_COMBAT_MOVEMENT = 31;
inline constexpr uint32_t STOP_NON_COMBAT_MOVEMENT = 32;
inline constexpr uint32_t START_GAME = 33;
inline constexpr uint32_t STOP_GAME = 34;
inline constexpr uint32_t UPDATE_VIEW = 35;
inline constexpr uint32_t STOP_COMBAT = 37;
inline constexpr uint32_t REMOVE_UNIT_MOVE = 39;
inline constexpr uint32_t SHUTDOWN = 42;
inline constexpr uint32_t STOP_LAND_BATTLE = 47;
inline constexpr uint32_t STOP_SEA_BATTLE = 52;
inline constexpr uint32_t STOP_RAID_BATTLE = 61;
inline constexpr uint32_t ADD_UNIT = 71;
inline constexpr uint32_t START_PURCHASING = 73;
inline constexpr uint32_t UPDATE_PURCHASED = 74;
inline constexpr uint32_t START_LAND_BATTLE = 75;
inline constexpr uint32_t UPDATE_LAND_BATTLE_ATTACKER = 76;
inline constexpr uint32_t UPDATE_LAND_BATTLE_DEFENDER = 77;
inline constexpr uint32_t UPDATE_SEA_BATTLE_DEFENDER = 80;
inline constexpr uint32_t UPDATE_DEPLOYED_UNITS = 81;
inline constexpr uint32_t START_UNIT_DEPLOYMENT = 83;
inline constexpr uint32_t UPDATE_RAID_BATTLE = 85;
inline constexpr uint32_t UPDATE_DEPLOYABLE_UNITS = 86;
inline constexpr uint32_t UPDATE_UNIT = 103;
inline constexpr uint32_t REMOVE_UNIT = 105;
inline constexpr uint32_t STOP_UNIT_DEPLOYMENT = 106;
inline constexpr uint32_t UPDATE_NON_COMBAT_MOVE = 116;
inline constexpr uint32_t ADD_NON_COMBAT_MOVE = 117;
inline constexpr uint32_t ADD_COMBAT_MOVE = 118;
inline constexpr uint32_t START_SEA_BATTLE = 123;
inline constexpr uint32_t UPDATE_SEA_BATTLE_ATTACKER = 124;
inline constexpr uint32_t UPDATE_COMBAT_MOVE = 125;
inline constexpr uint32_t START_COMBAT_MOVEMENT = 126;
// Easily mistaken for UPDATE_COMBAT_MOVE (125) or UPDATE_COMBAT (145); all are plain uint32_t, so
// the compiler won't notice a mix-up.
inline constexpr uint32_t UPDATE_COMBAT_MOVEMENT = 127;
inline constexpr uint32_t OPEN_VIEW = 128;
inline constexpr uint32_t UPDATE_TERRITORY = 129;
inline constexpr uint32_t UPDATE_LAND_BATTLE = 130;
inline constexpr uint32_t UPDATE_SEA_BATTLE = 131;
inline constexpr uint32_t START_RESEARCH = 136;
inline constexpr uint32_t UPDATE_RESEARCH = 137;
inline constexpr uint32_t STOP_RESEARCH = 138;
inline constexpr uint32_t NOTIFY_SUMMARY = 139;
inline constexpr uint32_t UPDATE_NATION = 140;
inline constexpr uint32_t ADD_CHAT_TEXT = 142;
inline constexpr uint32_t START_RAID_BATTLE = 143;
inline constexpr uint32_t START_COMBAT = 144;
// The highest view number: a table indexed directly by it needs 146 slots, many of them empty.
inline constexpr uint32_t UPDATE_COMBAT = 145;

} // namespace view

} // namespace wire
