/*
 * Names the numbers that stand at the head of the server's answers. A response class hands its
 * constant to the protected GameMasterResponse constructor, which keeps a copy, and
 * GameMasterResponse::write puts that copy out first, ahead of the reason and the accepted flag.
 * The values come from the response members of the wire::message rows. The class is a separate
 * type from GameMasterRequestId, so a signature shows which of the two numberings it expects.
 */
#pragma once

#include "foundation/ids/Identifier.h"
#include "foundation/wire/WireNumbers.h"

// The number of a response kind, written as the element "Id" of a response document.
// The request and the response of a kind are numbered apart: never derive one from the other.
class GameMasterResponseId : public Identifier<GameMasterResponseId> {
public:
    using Identifier::Identifier;
    // The text is the same as in GameMasterRequestId, so an Id element does not show by itself
    // whether it holds a request number or a response number.
    static constexpr const char* NAME = "Id";

    // These are declarations only; each gets its definition in the block after the class, where
    // the type is complete. The kinds are those of GameMasterRequestId in the same order, which
    // makes the two lists easy to compare, but the compiler does not check that they match. A kind
    // added to one list has to be added to the other by hand.
    static const GameMasterResponseId BEGIN_MOVE;
    static const GameMasterResponseId END_MOVE;
    static const GameMasterResponseId ABORT_MOVE;
    static const GameMasterResponseId UNASSIGNED;  // defined, carried by no kind
    static const GameMasterResponseId SHOW_SUMMARY;
    static const GameMasterResponseId BEGIN_BATTLE;
    static const GameMasterResponseId END_BATTLE;
    // FireAttackerResponse and FireDefenderResponse add no body to the common head, so this number
    // is what tells their answers apart on the wire.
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
    // An untouched CloseGameResponse is written as this number, then ReasonId::UNSPECIFIED, then
    // false. After setAccepted only the flag differs: the reason is still written, and stays
    // UNSPECIFIED unless setReason was called.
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
    // DeployUnitResponse reports only the outcome and does not repeat the unit type, count or
    // territory of the request, so the client has to remember what it asked for.
    static const GameMasterResponseId DEPLOY_UNIT;
    static const GameMasterResponseId RECALL_UNIT;
    static const GameMasterResponseId GET_UNIT_COST;
    static const GameMasterResponseId LADE_UNIT_FROM;
    static const GameMasterResponseId UNLADE_TO_TERRITORY;
    static const GameMasterResponseId JOIN_GAME;
    static const GameMasterResponseId LEAVE_GAME;
    // ConnectResponse appends five fields to the common three, so an answer with this number holds
    // eight: id, reason, flag, release major and minor, version major and minor, and address.
    static const GameMasterResponseId CONNECT;
    static const GameMasterResponseId DISCONNECT;
    static const GameMasterResponseId GET_BATTLE_STATE;
    static const GameMasterResponseId SET_INVESTMENT;
    static const GameMasterResponseId GET_MOVEABLE_UNITS;
    static const GameMasterResponseId BROADCAST_CHAT;
    static const GameMasterResponseId CHANGE_MOVE_SIZE;
    static const GameMasterResponseId GET_GAME_MAP;
};

// The initialisers must be constant expressions, which constinit enforces at compile time. A
// response object created during the static initialisation of another source file therefore
// already finds its number set and cannot copy a zero. Because the definitions are inline,
// including this header in several source files causes no duplicate symbols. Each entry has to
// name the same kind on both sides and take the response member: with END_MOVE.request in place of
// END_MOVE.response, an EndMoveResponse would go out under the number of the request.
constinit inline const GameMasterResponseId
    GameMasterResponseId::BEGIN_MOVE{wire::message::BEGIN_MOVE.response},
    GameMasterResponseId::END_MOVE{wire::message::END_MOVE.response},
    GameMasterResponseId::ABORT_MOVE{wire::message::ABORT_MOVE.response},
    GameMasterResponseId::UNASSIGNED{wire::message::UNASSIGNED.response},
    GameMasterResponseId::SHOW_SUMMARY{wire::message::SHOW_SUMMARY.response},
    GameMasterResponseId::BEGIN_BATTLE{wire::message::BEGIN_BATTLE.response},
    GameMasterResponseId::END_BATTLE{wire::message::END_BATTLE.response},
    GameMasterResponseId::FIRE_ATTACKER{wire::message::FIRE_ATTACKER.response},
    GameMasterResponseId::KILL_ATTACKER{wire::message::KILL_ATTACKER.response},
    GameMasterResponseId::RESURRECT_ATTACKER{wire::message::RESURRECT_ATTACKER.response},
    GameMasterResponseId::FIRE_DEFENDER{wire::message::FIRE_DEFENDER.response},
    GameMasterResponseId::KILL_DEFENDER{wire::message::KILL_DEFENDER.response},
    GameMasterResponseId::RESURRECT_DEFENDER{wire::message::RESURRECT_DEFENDER.response},
    GameMasterResponseId::REMOVE_CASUALTIES{wire::message::REMOVE_CASUALTIES.response},
    GameMasterResponseId::SURRENDER{wire::message::SURRENDER.response},
    GameMasterResponseId::END_ACTION{wire::message::END_ACTION.response},
    GameMasterResponseId::NEW_GAME{wire::message::NEW_GAME.response},
    GameMasterResponseId::OPEN_GAME{wire::message::OPEN_GAME.response},
    GameMasterResponseId::SAVE_GAME{wire::message::SAVE_GAME.response},
    GameMasterResponseId::CLOSE_GAME{wire::message::CLOSE_GAME.response},
    GameMasterResponseId::QUIT_GAME{wire::message::QUIT_GAME.response},
    GameMasterResponseId::SCROLL_MAP{wire::message::SCROLL_MAP.response},
    GameMasterResponseId::GET_PURCHASED_UNITS{wire::message::GET_PURCHASED_UNITS.response},
    GameMasterResponseId::WITHDRAW_UNIT{wire::message::WITHDRAW_UNIT.response},
    GameMasterResponseId::REINSTATE_UNIT{wire::message::REINSTATE_UNIT.response},
    GameMasterResponseId::REMOVE_WITHDRAWALS{wire::message::REMOVE_WITHDRAWALS.response},
    GameMasterResponseId::BEGIN_WITHDRAW{wire::message::BEGIN_WITHDRAW.response},
    GameMasterResponseId::END_WITHDRAW{wire::message::END_WITHDRAW.response},
    GameMasterResponseId::GET_ATTACKERS{wire::message::GET_ATTACKERS.response},
    GameMasterResponseId::GET_DEFENDERS{wire::message::GET_DEFENDERS.response},
    GameMasterResponseId::LADE_TO_UNIT{wire::message::LADE_TO_UNIT.response},
    GameMasterResponseId::LADE_TO_MOVE{wire::message::LADE_TO_MOVE.response},
    GameMasterResponseId::GET_MOVEABLE_STATE{wire::message::GET_MOVEABLE_STATE.response},
    GameMasterResponseId::MOVE_TO_TERRITORY{wire::message::MOVE_TO_TERRITORY.response},
    GameMasterResponseId::MOVE_TO_UNIT{wire::message::MOVE_TO_UNIT.response},
    GameMasterResponseId::BUY_UNIT{wire::message::BUY_UNIT.response},
    GameMasterResponseId::SELL_UNIT{wire::message::SELL_UNIT.response},
    GameMasterResponseId::DEPLOY_UNIT{wire::message::DEPLOY_UNIT.response},
    GameMasterResponseId::RECALL_UNIT{wire::message::RECALL_UNIT.response},
    GameMasterResponseId::GET_UNIT_COST{wire::message::GET_UNIT_COST.response},
    GameMasterResponseId::LADE_UNIT_FROM{wire::message::LADE_UNIT_FROM.response},
    GameMasterResponseId::UNLADE_TO_TERRITORY{wire::message::UNLADE_TO_TERRITORY.response},
    GameMasterResponseId::JOIN_GAME{wire::message::JOIN_GAME.response},
    GameMasterResponseId::LEAVE_GAME{wire::message::LEAVE_GAME.response},
    GameMasterResponseId::CONNECT{wire::message::CONNECT.response},
    GameMasterResponseId::DISCONNECT{wire::message::DISCONNECT.response},
    GameMasterResponseId::GET_BATTLE_STATE{wire::message::GET_BATTLE_STATE.response},
    GameMasterResponseId::SET_INVESTMENT{wire::message::SET_INVESTMENT.response},
    GameMasterResponseId::GET_MOVEABLE_UNITS{wire::message::GET_MOVEABLE_UNITS.response},
    GameMasterResponseId::BROADCAST_CHAT{wire::message::BROADCAST_CHAT.response},
    GameMasterResponseId::CHANGE_MOVE_SIZE{wire::message::CHANGE_MOVE_SIZE.response},
    GameMasterResponseId::GET_GAME_MAP{wire::message::GET_GAME_MAP.response};
