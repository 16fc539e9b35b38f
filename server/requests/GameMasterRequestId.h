/*
 * Turns the request numbers of the wire table into typed constants, so that code can compare an id
 * with a name and not with a bare number. Each constant takes the request member of its row in
 * wire::message, while GameMasterResponseId takes the response member of the same row. The number
 * has to be read before the body, because a GameMasterRequest does not store its kind and the
 * number settles which class reads the rest. The class declares the constants and the block after
 * it defines them, so the two lists have to be kept in step.
 */
#pragma once

#include "foundation/ids/Identifier.h"
#include "foundation/wire/WireNumbers.h"

// The number of a request kind, read from the element "Id" of a request document.
// Reading takes any number; a number no handler has is the dispatcher's business.
class GameMasterRequestId : public Identifier<GameMasterRequestId> {
public:
    using Identifier::Identifier;
    // GameMasterResponseId uses the same element name; the two ids are told apart by their types
    // and by the document they stand in, not by this text. A static constexpr member is implicitly
    // inline, so it needs no definition outside the class.
    static constexpr const char* NAME = "Id";

    // The constants are only declared here, because the class is still incomplete inside its own
    // definition and cannot hold a constexpr member of its own type. The order of the lines has no
    // effect on the numbers, which come from the table. A name declared here but not defined below
    // still compiles, and fails at link time once something uses it.
    static const GameMasterRequestId BEGIN_MOVE;
    static const GameMasterRequestId END_MOVE;
    static const GameMasterRequestId ABORT_MOVE;
    static const GameMasterRequestId UNASSIGNED;  // defined, carried by no kind
    static const GameMasterRequestId SHOW_SUMMARY;
    static const GameMasterRequestId BEGIN_BATTLE;
    static const GameMasterRequestId END_BATTLE;
    // The request classes of this kind and of FIRE_DEFENDER add nothing to BattleRequest, so their
    // bodies have the same form and the number alone says which side rolls. If the two were
    // swapped, the body would still read without complaint and the wrong side would fire.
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
    // CloseGameRequest adds no fields, and neither do the requests of END_ACTION and DISCONNECT,
    // so the number carries the whole meaning of such a request.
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
    // Stands for a body of unit type, count and territory, in that order; DeployUnitRequest reads
    // them by position in its field list.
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

// constinit makes the compiler reject an initialiser that is not constant, so the ids hold their
// values before any dynamic initialisation runs, and static objects in other source files can rely
// on them. It does not make them constexpr, so their values cannot be used in a static_assert.
// inline lets many source files include the header and share one object per id. The list is a
// single declaration: commas part the entries and only the last ends in a semicolon. For example,
// CLOSE_GAME is built from wire::message::CLOSE_GAME.request.
constinit inline const GameMasterRequestId
    GameMasterRequestId::BEGIN_MOVE{wire::message::BEGIN_MOVE.request},
    GameMasterRequestId::END_MOVE{wire::message::END_MOVE.request},
    GameMasterRequestId::ABORT_MOVE{wire::message::ABORT_MOVE.request},
    GameMasterRequestId::UNASSIGNED{wire::message::UNASSIGNED.request},
    GameMasterRequestId::SHOW_SUMMARY{wire::message::SHOW_SUMMARY.request},
    GameMasterRequestId::BEGIN_BATTLE{wire::message::BEGIN_BATTLE.request},
    GameMasterRequestId::END_BATTLE{wire::message::END_BATTLE.request},
    GameMasterRequestId::FIRE_ATTACKER{wire::message::FIRE_ATTACKER.request},
    GameMasterRequestId::KILL_ATTACKER{wire::message::KILL_ATTACKER.request},
    GameMasterRequestId::RESURRECT_ATTACKER{wire::message::RESURRECT_ATTACKER.request},
    GameMasterRequestId::FIRE_DEFENDER{wire::message::FIRE_DEFENDER.request},
    GameMasterRequestId::KILL_DEFENDER{wire::message::KILL_DEFENDER.request},
    GameMasterRequestId::RESURRECT_DEFENDER{wire::message::RESURRECT_DEFENDER.request},
    GameMasterRequestId::REMOVE_CASUALTIES{wire::message::REMOVE_CASUALTIES.request},
    GameMasterRequestId::SURRENDER{wire::message::SURRENDER.request},
    GameMasterRequestId::END_ACTION{wire::message::END_ACTION.request},
    GameMasterRequestId::NEW_GAME{wire::message::NEW_GAME.request},
    GameMasterRequestId::OPEN_GAME{wire::message::OPEN_GAME.request},
    GameMasterRequestId::SAVE_GAME{wire::message::SAVE_GAME.request},
    GameMasterRequestId::CLOSE_GAME{wire::message::CLOSE_GAME.request},
    GameMasterRequestId::QUIT_GAME{wire::message::QUIT_GAME.request},
    GameMasterRequestId::SCROLL_MAP{wire::message::SCROLL_MAP.request},
    GameMasterRequestId::GET_PURCHASED_UNITS{wire::message::GET_PURCHASED_UNITS.request},
    GameMasterRequestId::WITHDRAW_UNIT{wire::message::WITHDRAW_UNIT.request},
    GameMasterRequestId::REINSTATE_UNIT{wire::message::REINSTATE_UNIT.request},
    GameMasterRequestId::REMOVE_WITHDRAWALS{wire::message::REMOVE_WITHDRAWALS.request},
    GameMasterRequestId::BEGIN_WITHDRAW{wire::message::BEGIN_WITHDRAW.request},
    GameMasterRequestId::END_WITHDRAW{wire::message::END_WITHDRAW.request},
    GameMasterRequestId::GET_ATTACKERS{wire::message::GET_ATTACKERS.request},
    GameMasterRequestId::GET_DEFENDERS{wire::message::GET_DEFENDERS.request},
    GameMasterRequestId::LADE_TO_UNIT{wire::message::LADE_TO_UNIT.request},
    GameMasterRequestId::LADE_TO_MOVE{wire::message::LADE_TO_MOVE.request},
    GameMasterRequestId::GET_MOVEABLE_STATE{wire::message::GET_MOVEABLE_STATE.request},
    GameMasterRequestId::MOVE_TO_TERRITORY{wire::message::MOVE_TO_TERRITORY.request},
    GameMasterRequestId::MOVE_TO_UNIT{wire::message::MOVE_TO_UNIT.request},
    GameMasterRequestId::BUY_UNIT{wire::message::BUY_UNIT.request},
    GameMasterRequestId::SELL_UNIT{wire::message::SELL_UNIT.request},
    GameMasterRequestId::DEPLOY_UNIT{wire::message::DEPLOY_UNIT.request},
    GameMasterRequestId::RECALL_UNIT{wire::message::RECALL_UNIT.request},
    GameMasterRequestId::GET_UNIT_COST{wire::message::GET_UNIT_COST.request},
    GameMasterRequestId::LADE_UNIT_FROM{wire::message::LADE_UNIT_FROM.request},
    GameMasterRequestId::UNLADE_TO_TERRITORY{wire::message::UNLADE_TO_TERRITORY.request},
    GameMasterRequestId::JOIN_GAME{wire::message::JOIN_GAME.request},
    GameMasterRequestId::LEAVE_GAME{wire::message::LEAVE_GAME.request},
    GameMasterRequestId::CONNECT{wire::message::CONNECT.request},
    GameMasterRequestId::DISCONNECT{wire::message::DISCONNECT.request},
    GameMasterRequestId::GET_BATTLE_STATE{wire::message::GET_BATTLE_STATE.request},
    GameMasterRequestId::SET_INVESTMENT{wire::message::SET_INVESTMENT.request},
    GameMasterRequestId::GET_MOVEABLE_UNITS{wire::message::GET_MOVEABLE_UNITS.request},
    GameMasterRequestId::BROADCAST_CHAT{wire::message::BROADCAST_CHAT.request},
    GameMasterRequestId::CHANGE_MOVE_SIZE{wire::message::CHANGE_MOVE_SIZE.request},
    GameMasterRequestId::GET_GAME_MAP{wire::message::GET_GAME_MAP.request};
