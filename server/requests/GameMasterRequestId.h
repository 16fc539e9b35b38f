#pragma once

#include "foundation/Identifier.h"

// The number of a request kind, read from the element "Id" of a request document.
// Reading takes any number; a number no handler has is the dispatcher's business.
class GameMasterRequestId : public Identifier<GameMasterRequestId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "Id";

    static const GameMasterRequestId BEGIN_MOVE;
    static const GameMasterRequestId END_MOVE;
    static const GameMasterRequestId ABORT_MOVE;
    static const GameMasterRequestId UNASSIGNED;  // defined, carried by no kind
    static const GameMasterRequestId SHOW_SUMMARY;
    static const GameMasterRequestId BEGIN_BATTLE;
    static const GameMasterRequestId END_BATTLE;
    static const GameMasterRequestId FIRE_ATTACKER;
    static const GameMasterRequestId KILL_ATTACKER;
    static const GameMasterRequestId RESURRECT_ATTACKER;
    static const GameMasterRequestId FIRE_DEFENDER;
    static const GameMasterRequestId KILL_DEFENDER;
    static const GameMasterRequestId RESURRECT_DEFENDER;
    static const GameMasterRequestId REMOVE_CASUALTIES;
    static const GameMasterRequestId SURRENDER;
    static const GameMasterRequestId END_ACTION;
    static const GameMasterRequestId NEW_GAME;
    static const GameMasterRequestId OPEN_GAME;
    static const GameMasterRequestId SAVE_GAME;
    static const GameMasterRequestId CLOSE_GAME;
    static const GameMasterRequestId QUIT_GAME;
    static const GameMasterRequestId SCROLL_MAP;
    static const GameMasterRequestId GET_PURCHASED_UNITS;
    static const GameMasterRequestId WITHDRAW_UNIT;
    static const GameMasterRequestId REINSTATE_UNIT;
    static const GameMasterRequestId REMOVE_WITHDRAWALS;
    static const GameMasterRequestId BEGIN_WITHDRAW;
    static const GameMasterRequestId END_WITHDRAW;
    static const GameMasterRequestId GET_ATTACKERS;
    static const GameMasterRequestId GET_DEFENDERS;
    static const GameMasterRequestId LADE_TO_UNIT;
    static const GameMasterRequestId LADE_TO_MOVE;
    static const GameMasterRequestId GET_MOVEABLE_STATE;
    static const GameMasterRequestId MOVE_TO_TERRITORY;
    static const GameMasterRequestId MOVE_TO_UNIT;
    static const GameMasterRequestId BUY_UNIT;
    static const GameMasterRequestId SELL_UNIT;
    static const GameMasterRequestId DEPLOY_UNIT;
    static const GameMasterRequestId RECALL_UNIT;
    static const GameMasterRequestId GET_UNIT_COST;
    static const GameMasterRequestId LADE_UNIT_FROM;
    static const GameMasterRequestId UNLADE_TO_TERRITORY;
    static const GameMasterRequestId JOIN_GAME;
    static const GameMasterRequestId LEAVE_GAME;
    static const GameMasterRequestId CONNECT;
    static const GameMasterRequestId DISCONNECT;
    static const GameMasterRequestId GET_BATTLE_STATE;
    static const GameMasterRequestId SET_INVESTMENT;
    static const GameMasterRequestId GET_MOVEABLE_UNITS;
    static const GameMasterRequestId BROADCAST_CHAT;
    static const GameMasterRequestId CHANGE_MOVE_SIZE;
    static const GameMasterRequestId GET_GAME_MAP;
};

constinit inline const GameMasterRequestId
    GameMasterRequestId::BEGIN_MOVE{1},
    GameMasterRequestId::END_MOVE{3},
    GameMasterRequestId::ABORT_MOVE{4},
    GameMasterRequestId::UNASSIGNED{5},
    GameMasterRequestId::SHOW_SUMMARY{6},
    GameMasterRequestId::BEGIN_BATTLE{7},
    GameMasterRequestId::END_BATTLE{8},
    GameMasterRequestId::FIRE_ATTACKER{9},
    GameMasterRequestId::KILL_ATTACKER{10},
    GameMasterRequestId::RESURRECT_ATTACKER{11},
    GameMasterRequestId::FIRE_DEFENDER{12},
    GameMasterRequestId::KILL_DEFENDER{13},
    GameMasterRequestId::RESURRECT_DEFENDER{14},
    GameMasterRequestId::REMOVE_CASUALTIES{16},
    GameMasterRequestId::SURRENDER{17},
    GameMasterRequestId::END_ACTION{22},
    GameMasterRequestId::NEW_GAME{23},
    GameMasterRequestId::OPEN_GAME{24},
    GameMasterRequestId::SAVE_GAME{25},
    GameMasterRequestId::CLOSE_GAME{26},
    GameMasterRequestId::QUIT_GAME{27},
    GameMasterRequestId::SCROLL_MAP{28},
    GameMasterRequestId::GET_PURCHASED_UNITS{31},
    GameMasterRequestId::WITHDRAW_UNIT{37},
    GameMasterRequestId::REINSTATE_UNIT{38},
    GameMasterRequestId::REMOVE_WITHDRAWALS{39},
    GameMasterRequestId::BEGIN_WITHDRAW{40},
    GameMasterRequestId::END_WITHDRAW{41},
    GameMasterRequestId::GET_ATTACKERS{42},
    GameMasterRequestId::GET_DEFENDERS{43},
    GameMasterRequestId::LADE_TO_UNIT{48},
    GameMasterRequestId::LADE_TO_MOVE{49},
    GameMasterRequestId::GET_MOVEABLE_STATE{50},
    GameMasterRequestId::MOVE_TO_TERRITORY{51},
    GameMasterRequestId::MOVE_TO_UNIT{52},
    GameMasterRequestId::BUY_UNIT{53},
    GameMasterRequestId::SELL_UNIT{54},
    GameMasterRequestId::DEPLOY_UNIT{55},
    GameMasterRequestId::RECALL_UNIT{56},
    GameMasterRequestId::GET_UNIT_COST{57},
    GameMasterRequestId::LADE_UNIT_FROM{58},
    GameMasterRequestId::UNLADE_TO_TERRITORY{59},
    GameMasterRequestId::JOIN_GAME{61},
    GameMasterRequestId::LEAVE_GAME{62},
    GameMasterRequestId::CONNECT{63},
    GameMasterRequestId::DISCONNECT{64},
    GameMasterRequestId::GET_BATTLE_STATE{65},
    GameMasterRequestId::SET_INVESTMENT{68},
    GameMasterRequestId::GET_MOVEABLE_UNITS{69},
    GameMasterRequestId::BROADCAST_CHAT{70},
    GameMasterRequestId::CHANGE_MOVE_SIZE{71},
    GameMasterRequestId::GET_GAME_MAP{72};
