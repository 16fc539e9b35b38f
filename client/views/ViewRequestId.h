/*
 * Gives each view kind a typed constant for its wire number, usable both as a map key and as a
 * template argument. The numbers themselves live in wire::view; the class declares the constants
 * and the lines after it define them. ViewRequestDispatcher compares an id read from a document
 * with these by value, while ViewRequestKind takes one by reference as its template parameter and
 * returns it from getId. A new kind needs its wire number, a declaration, a definition and a
 * handler line in the dispatcher's constructor.
 */
#pragma once

#include "foundation/ids/Identifier.h"
#include "foundation/wire/WireNumbers.h"

namespace client {

// The number of a view kind, read from and written as the document's "Id". Ordered by value, so
// it can key the table of view handlers.
class ViewRequestId : public Identifier<ViewRequestId> {
public:
    using Identifier::Identifier;
    // Calls such as reader.read(id) and writer.write(getId()) pass no element name, so this one
    // serves both directions; changing it changes what is accepted and what is produced together.
    static constexpr const char* NAME = "Id";

    // Only declared here: the class is still incomplete at this point, so its own objects cannot
    // be initialised until after the closing brace. The order of the list has no meaning, as each
    // number is taken from wire::view by name.
    static const ViewRequestId REFRESH;
    static const ViewRequestId STOP_PURCHASING;
    static const ViewRequestId UPDATE_TURN;
    static const ViewRequestId CLOSE_VIEW;
    static const ViewRequestId CHANGE_SCREEN_MODE; // posted by the client to itself
    static const ViewRequestId STOP_COMBAT_MOVEMENT;
    static const ViewRequestId START_NON_COMBAT_MOVEMENT;
    static const ViewRequestId STOP_NON_COMBAT_MOVEMENT;
    static const ViewRequestId START_GAME;
    static const ViewRequestId STOP_GAME;
    static const ViewRequestId UPDATE_VIEW;
    static const ViewRequestId STOP_COMBAT;
    // There is one removal kind for moves, whereas adding and updating have separate combat and
    // non-combat kinds.
    static const ViewRequestId REMOVE_UNIT_MOVE;
    static const ViewRequestId SHUTDOWN;
    static const ViewRequestId STOP_LAND_BATTLE;
    static const ViewRequestId STOP_SEA_BATTLE;
    static const ViewRequestId STOP_RAID_BATTLE;
    static const ViewRequestId ADD_UNIT;
    static const ViewRequestId START_PURCHASING;
    static const ViewRequestId UPDATE_PURCHASED;
    static const ViewRequestId START_LAND_BATTLE;
    static const ViewRequestId UPDATE_LAND_BATTLE_ATTACKER;
    static const ViewRequestId UPDATE_LAND_BATTLE_DEFENDER;
    static const ViewRequestId UPDATE_SEA_BATTLE_DEFENDER;
    // Easily confused with UPDATE_DEPLOYABLE_UNITS below; the two are separate constants with
    // separate handlers.
    static const ViewRequestId UPDATE_DEPLOYED_UNITS;
    static const ViewRequestId START_UNIT_DEPLOYMENT;
    // The raid battle has this single update kind, while land and sea battles each have an
    // attacker, a defender and a general one.
    static const ViewRequestId UPDATE_RAID_BATTLE;
    static const ViewRequestId UPDATE_DEPLOYABLE_UNITS;
    static const ViewRequestId UPDATE_UNIT;
    static const ViewRequestId REMOVE_UNIT;
    static const ViewRequestId STOP_UNIT_DEPLOYMENT;
    static const ViewRequestId UPDATE_NON_COMBAT_MOVE;
    static const ViewRequestId ADD_NON_COMBAT_MOVE;
    static const ViewRequestId ADD_COMBAT_MOVE;
    static const ViewRequestId START_SEA_BATTLE;
    static const ViewRequestId UPDATE_SEA_BATTLE_ATTACKER;
    // UPDATE_COMBAT_MOVE, UPDATE_COMBAT_MOVEMENT and UPDATE_COMBAT are three kinds, each with its
    // own handler, despite the near-equal names.
    static const ViewRequestId UPDATE_COMBAT_MOVE;
    static const ViewRequestId START_COMBAT_MOVEMENT;
    static const ViewRequestId UPDATE_COMBAT_MOVEMENT;
    static const ViewRequestId OPEN_VIEW;
    static const ViewRequestId UPDATE_TERRITORY;
    static const ViewRequestId UPDATE_LAND_BATTLE;
    static const ViewRequestId UPDATE_SEA_BATTLE;
    static const ViewRequestId START_RESEARCH;
    static const ViewRequestId UPDATE_RESEARCH;
    static const ViewRequestId STOP_RESEARCH;
    static const ViewRequestId NOTIFY_SUMMARY;
    static const ViewRequestId UPDATE_NATION;
    static const ViewRequestId ADD_CHAT_TEXT;
    static const ViewRequestId START_RAID_BATTLE;
    static const ViewRequestId START_COMBAT;
    static const ViewRequestId UPDATE_COMBAT;
};

// constinit makes the compiler reject a definition that needs run-time initialisation, so a static
// object in another source file can use these constants without depending on initialisation order.
// inline lets the header be included in many files while each constant stays one object with one
// address, which ViewRequestKind relies on: ViewRequestKind<ViewRequestId::REFRESH> then names the
// same type everywhere.
constinit inline const ViewRequestId ViewRequestId::REFRESH{wire::view::REFRESH};
constinit inline const ViewRequestId ViewRequestId::STOP_PURCHASING{wire::view::STOP_PURCHASING};
constinit inline const ViewRequestId ViewRequestId::UPDATE_TURN{wire::view::UPDATE_TURN};
constinit inline const ViewRequestId ViewRequestId::CLOSE_VIEW{wire::view::CLOSE_VIEW};
// dispatchDocument compares the id it read with this constant before the table is searched, so a
// change of the wire number moves the refusal of server documents along with the handler.
constinit inline const ViewRequestId ViewRequestId::CHANGE_SCREEN_MODE{wire::view::CHANGE_SCREEN_MODE};
constinit inline const ViewRequestId ViewRequestId::STOP_COMBAT_MOVEMENT{wire::view::STOP_COMBAT_MOVEMENT};
constinit inline const ViewRequestId ViewRequestId::START_NON_COMBAT_MOVEMENT{wire::view::START_NON_COMBAT_MOVEMENT};
constinit inline const ViewRequestId ViewRequestId::STOP_NON_COMBAT_MOVEMENT{wire::view::STOP_NON_COMBAT_MOVEMENT};
constinit inline const ViewRequestId ViewRequestId::START_GAME{wire::view::START_GAME};
constinit inline const ViewRequestId ViewRequestId::STOP_GAME{wire::view::STOP_GAME};
constinit inline const ViewRequestId ViewRequestId::UPDATE_VIEW{wire::view::UPDATE_VIEW};
constinit inline const ViewRequestId ViewRequestId::STOP_COMBAT{wire::view::STOP_COMBAT};
constinit inline const ViewRequestId ViewRequestId::REMOVE_UNIT_MOVE{wire::view::REMOVE_UNIT_MOVE};
constinit inline const ViewRequestId ViewRequestId::SHUTDOWN{wire::view::SHUTDOWN};
constinit inline const ViewRequestId ViewRequestId::STOP_LAND_BATTLE{wire::view::STOP_LAND_BATTLE};
constinit inline const ViewRequestId ViewRequestId::STOP_SEA_BATTLE{wire::view::STOP_SEA_BATTLE};
constinit inline const ViewRequestId ViewRequestId::STOP_RAID_BATTLE{wire::view::STOP_RAID_BATTLE};
constinit inline const ViewRequestId ViewRequestId::ADD_UNIT{wire::view::ADD_UNIT};
constinit inline const ViewRequestId ViewRequestId::START_PURCHASING{wire::view::START_PURCHASING};
constinit inline const ViewRequestId ViewRequestId::UPDATE_PURCHASED{wire::view::UPDATE_PURCHASED};
constinit inline const ViewRequestId ViewRequestId::START_LAND_BATTLE{wire::view::START_LAND_BATTLE};
constinit inline const ViewRequestId ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER{wire::view::UPDATE_LAND_BATTLE_ATTACKER};
// The constant and its wire number are matched by hand. Were this line given the number of
// UPDATE_LAND_BATTLE_ATTACKER, it would still compile, the dispatcher would keep the attacker
// handler registered first, and its table would never lead to the defender handler.
constinit inline const ViewRequestId ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER{wire::view::UPDATE_LAND_BATTLE_DEFENDER};
constinit inline const ViewRequestId ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER{wire::view::UPDATE_SEA_BATTLE_DEFENDER};
constinit inline const ViewRequestId ViewRequestId::UPDATE_DEPLOYED_UNITS{wire::view::UPDATE_DEPLOYED_UNITS};
constinit inline const ViewRequestId ViewRequestId::START_UNIT_DEPLOYMENT{wire::view::START_UNIT_DEPLOYMENT};
constinit inline const ViewRequestId ViewRequestId::UPDATE_RAID_BATTLE{wire::view::UPDATE_RAID_BATTLE};
constinit inline const ViewRequestId ViewRequestId::UPDATE_DEPLOYABLE_UNITS{wire::view::UPDATE_DEPLOYABLE_UNITS};
constinit inline const ViewRequestId ViewRequestId::UPDATE_UNIT{wire::view::UPDATE_UNIT};
constinit inline const ViewRequestId ViewRequestId::REMOVE_UNIT{wire::view::REMOVE_UNIT};
constinit inline const ViewRequestId ViewRequestId::STOP_UNIT_DEPLOYMENT{wire::view::STOP_UNIT_DEPLOYMENT};
constinit inline const ViewRequestId ViewRequestId::UPDATE_NON_COMBAT_MOVE{wire::view::UPDATE_NON_COMBAT_MOVE};
constinit inline const ViewRequestId ViewRequestId::ADD_NON_COMBAT_MOVE{wire::view::ADD_NON_COMBAT_MOVE};
constinit inline const ViewRequestId ViewRequestId::ADD_COMBAT_MOVE{wire::view::ADD_COMBAT_MOVE};
// Traced for one kind: a document whose "Id" holds wire::view::START_SEA_BATTLE is read into a
// fresh ViewRequestId, which equals this constant by value, so the map finds handleStartSeaBattle.
constinit inline const ViewRequestId ViewRequestId::START_SEA_BATTLE{wire::view::START_SEA_BATTLE};
constinit inline const ViewRequestId ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER{wire::view::UPDATE_SEA_BATTLE_ATTACKER};
constinit inline const ViewRequestId ViewRequestId::UPDATE_COMBAT_MOVE{wire::view::UPDATE_COMBAT_MOVE};
constinit inline const ViewRequestId ViewRequestId::START_COMBAT_MOVEMENT{wire::view::START_COMBAT_MOVEMENT};
constinit inline const ViewRequestId ViewRequestId::UPDATE_COMBAT_MOVEMENT{wire::view::UPDATE_COMBAT_MOVEMENT};
constinit inline const ViewRequestId ViewRequestId::OPEN_VIEW{wire::view::OPEN_VIEW};
constinit inline const ViewRequestId ViewRequestId::UPDATE_TERRITORY{wire::view::UPDATE_TERRITORY};
constinit inline const ViewRequestId ViewRequestId::UPDATE_LAND_BATTLE{wire::view::UPDATE_LAND_BATTLE};
constinit inline const ViewRequestId ViewRequestId::UPDATE_SEA_BATTLE{wire::view::UPDATE_SEA_BATTLE};
constinit inline const ViewRequestId ViewRequestId::START_RESEARCH{wire::view::START_RESEARCH};
constinit inline const ViewRequestId ViewRequestId::UPDATE_RESEARCH{wire::view::UPDATE_RESEARCH};
constinit inline const ViewRequestId ViewRequestId::STOP_RESEARCH{wire::view::STOP_RESEARCH};
constinit inline const ViewRequestId ViewRequestId::NOTIFY_SUMMARY{wire::view::NOTIFY_SUMMARY};
constinit inline const ViewRequestId ViewRequestId::UPDATE_NATION{wire::view::UPDATE_NATION};
constinit inline const ViewRequestId ViewRequestId::ADD_CHAT_TEXT{wire::view::ADD_CHAT_TEXT};
constinit inline const ViewRequestId ViewRequestId::START_RAID_BATTLE{wire::view::START_RAID_BATTLE};
constinit inline const ViewRequestId ViewRequestId::START_COMBAT{wire::view::START_COMBAT};
// These objects have static storage and last until the program ends, so getId can hand out a
// reference to one of them.
constinit inline const ViewRequestId ViewRequestId::UPDATE_COMBAT{wire::view::UPDATE_COMBAT};

} // namespace client
