#pragma once

#include "foundation/Identifier.h"

// The number of a response kind, written as the element "Id" of a response document.
// The request and the response of a kind are numbered apart: never derive one from the other.
class GameMasterResponseId : public Identifier<GameMasterResponseId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "Id";

    static const GameMasterResponseId BEGIN_MOVE;
    static const GameMasterResponseId END_MOVE;
    static const GameMasterResponseId ABORT_MOVE;
    static const GameMasterResponseId UNASSIGNED;  // defined, carried by no kind
    static const GameMasterResponseId SHOW_SUMMARY;
    static const GameMasterResponseId BEGIN_BATTLE;
    static const GameMasterResponseId END_BATTLE;
    static const GameMasterResponseId FIRE_ATTACKER;
    static const GameMasterResponseId KILL_ATTACKER;
    static const GameMasterResponseId RESURRECT_ATTACKER;
    static const GameMasterResponseId FIRE_DEFENDER;
    static const GameMasterResponseId KILL_DEFENDER;
    static const GameMasterResponseId RESURRECT_DEFENDER;
    static const GameMasterResponseId REMOVE_CASUALTIES;
    static const GameMasterResponseId SURRENDER;
    static const GameMasterResponseId END_ACTION;
    static const GameMasterResponseId NEW_GAME;
    static const GameMasterResponseId OPEN_GAME;
    static const GameMasterResponseId SAVE_GAME;
    static const GameMasterResponseId CLOSE_GAME;
    static const GameMasterResponseId QUIT_GAME;
    static const GameMasterResponseId SCROLL_MAP;
    static const GameMasterResponseId GET_PURCHASED_UNITS;
    static const GameMasterResponseId WITHDRAW_UNIT;
    static const GameMasterResponseId REINSTATE_UNIT;
    static const GameMasterResponseId REMOVE_WITHDRAWALS;
    static const GameMasterResponseId BEGIN_WITHDRAW;
    static const GameMasterResponseId END_WITHDRAW;
    static const GameMasterResponseId GET_ATTACKERS;
    static const GameMasterResponseId GET_DEFENDERS;
    static const GameMasterResponseId LADE_TO_UNIT;
    static const GameMasterResponseId LADE_TO_MOVE;
    static const GameMasterResponseId GET_MOVEABLE_STATE;
    static const GameMasterResponseId MOVE_TO_TERRITORY;
    static const GameMasterResponseId MOVE_TO_UNIT;
    static const GameMasterResponseId BUY_UNIT;
    static const GameMasterResponseId SELL_UNIT;
    static const GameMasterResponseId DEPLOY_UNIT;
    static const GameMasterResponseId RECALL_UNIT;
    static const GameMasterResponseId GET_UNIT_COST;
    static const GameMasterResponseId LADE_UNIT_FROM;
    static const GameMasterResponseId UNLADE_TO_TERRITORY;
    static const GameMasterResponseId JOIN_GAME;
    static const GameMasterResponseId LEAVE_GAME;
    static const GameMasterResponseId CONNECT;
    static const GameMasterResponseId DISCONNECT;
    static const GameMasterResponseId GET_BATTLE_STATE;
    static const GameMasterResponseId SET_INVESTMENT;
    static const GameMasterResponseId GET_MOVEABLE_UNITS;
    static const GameMasterResponseId BROADCAST_CHAT;
    static const GameMasterResponseId CHANGE_MOVE_SIZE;
    static const GameMasterResponseId GET_GAME_MAP;
};

constinit inline const GameMasterResponseId
    GameMasterResponseId::BEGIN_MOVE{1},
    GameMasterResponseId::END_MOVE{3},
    GameMasterResponseId::ABORT_MOVE{4},
    GameMasterResponseId::UNASSIGNED{5},
    GameMasterResponseId::SHOW_SUMMARY{6},
    GameMasterResponseId::BEGIN_BATTLE{7},
    GameMasterResponseId::END_BATTLE{8},
    GameMasterResponseId::FIRE_ATTACKER{9},
    GameMasterResponseId::KILL_ATTACKER{10},
    GameMasterResponseId::RESURRECT_ATTACKER{11},
    GameMasterResponseId::FIRE_DEFENDER{12},
    GameMasterResponseId::KILL_DEFENDER{13},
    GameMasterResponseId::RESURRECT_DEFENDER{14},
    GameMasterResponseId::REMOVE_CASUALTIES{16},
    GameMasterResponseId::SURRENDER{17},
    GameMasterResponseId::END_ACTION{22},
    GameMasterResponseId::NEW_GAME{23},
    GameMasterResponseId::OPEN_GAME{24},
    GameMasterResponseId::SAVE_GAME{25},
    GameMasterResponseId::CLOSE_GAME{26},
    GameMasterResponseId::QUIT_GAME{27},
    GameMasterResponseId::SCROLL_MAP{28},
    GameMasterResponseId::GET_PURCHASED_UNITS{70},
    GameMasterResponseId::WITHDRAW_UNIT{37},
    GameMasterResponseId::REINSTATE_UNIT{38},
    GameMasterResponseId::REMOVE_WITHDRAWALS{39},
    GameMasterResponseId::BEGIN_WITHDRAW{40},
    GameMasterResponseId::END_WITHDRAW{41},
    GameMasterResponseId::GET_ATTACKERS{42},
    GameMasterResponseId::GET_DEFENDERS{43},
    GameMasterResponseId::LADE_TO_UNIT{49},
    GameMasterResponseId::LADE_TO_MOVE{50},
    GameMasterResponseId::GET_MOVEABLE_STATE{59},
    GameMasterResponseId::MOVE_TO_TERRITORY{52},
    GameMasterResponseId::MOVE_TO_UNIT{53},
    GameMasterResponseId::BUY_UNIT{54},
    GameMasterResponseId::SELL_UNIT{55},
    GameMasterResponseId::DEPLOY_UNIT{56},
    GameMasterResponseId::RECALL_UNIT{57},
    GameMasterResponseId::GET_UNIT_COST{58},
    GameMasterResponseId::LADE_UNIT_FROM{60},
    GameMasterResponseId::UNLADE_TO_TERRITORY{61},
    GameMasterResponseId::JOIN_GAME{46},
    GameMasterResponseId::LEAVE_GAME{62},
    GameMasterResponseId::CONNECT{65},
    GameMasterResponseId::DISCONNECT{64},
    GameMasterResponseId::GET_BATTLE_STATE{66},
    GameMasterResponseId::SET_INVESTMENT{69},
    GameMasterResponseId::GET_MOVEABLE_UNITS{71},
    GameMasterResponseId::BROADCAST_CHAT{72},
    GameMasterResponseId::CHANGE_MOVE_SIZE{73},
    GameMasterResponseId::GET_GAME_MAP{75};
