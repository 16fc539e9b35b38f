/*
 * Announces the combat and non-combat movement phases and the moves planned in them. An update
 * reads a book of moves and broadcasts its differences: an add view for a move just added, a
 * removal for a move taken out, and an update view for a known move marked as changed. The make
 * functions copy a move's fields, path and cargo into a view, and for updates they also search the
 * book for moves boarding this one. The book is read through const references and its marks are
 * not reset here, so a second call on an unaltered book sends the same views again.
 */
#include "GuiBridge.h"

#include "server/model/CombatMoves.h"
#include "server/model/Nation.h"
#include "server/model/NonCombatMoves.h"
#include "server/model/Territory.h"
#include "server/views/BodilessViews.h"
#include "server/views/CombatMovementViews.h"
#include "server/views/NonCombatMovementViews.h"
#include "server/views/ViewGuard.h"

namespace {

// The stack a move is shown with: the moving stack, or for units moving off a carrier the
// carrier, whose marker the clients know.
template <typename Move>
const UnitId& shownStack(const Move& move)
{
    // Add and update views both take the stack from here, so a cargo move stays tied to the same
    // marker from its first view on. Move must offer KIND_CARGO, carrierId and unitId.
    return move.kind() == Move::KIND_CARGO ? move.carrierId() : move.unitId();
}

// Keeps the order of the path; a territory entered twice is added twice, and an empty path adds
// nothing.
template <typename View, typename Move>
void addPath(View& view, const Move& move)
{
    for (auto path = move.path(); path.hasNext();)
        view.addPathTerritory(path.next()->territoryId());
}

// Calls add with each move of the book, those announced before those just added, that is bound
// for the carrying move: its units travel aboard it.
template <typename Book, typename Target, typename Add>
void forEachBoarder(const Book& book, const UnitMoveId& carrier, const Target& boardsMove, Add&& add)
{
    // Both cursors must have the same type to stand in one braced list. The elements of such a
    // list are const, so the loop takes a copy that it can advance.
    for (auto moves : {book.range(), book.added()})
        while (moves.hasNext()) {
            const auto* move = moves.next();
            // Kind and id must both match. For carrier move 7, a move that targets move 7 is
            // passed to add, while one that targets move 8, or has another kind of target, is
            // skipped.
            if (move->target() == boardsMove && move->targetMoveId() == carrier)
                add(*move);
        }
}

// A free function, so it reaches broadcast through the bridge passed in. It has no guard of its
// own and relies on that of the calling update.
template <typename Moves>
void broadcastRemovals(GuiBridge& bridge, Moves removed)
{
    while (removed.hasNext())
        bridge.broadcast(std::make_unique<RemoveUnitMoveRequest>(removed.next()->unitMoveId()));
}

// Boarding moves are not looked up here; they appear with the carrier's update view.
std::unique_ptr<AddCombatMoveRequest> makeAddCombatMove(const CombatMove& move)
{
    auto view = std::make_unique<AddCombatMoveRequest>(
        move.unitMoveId(), move.size(), move.minSize(), move.maxSize(), move.target(), move.targetMoveId(),
        move.targetStep(), shownStack(move), move.unitType(), move.nation()->nationId(), move.movesAllowed(),
        move.isClosed());
    addPath(*view, move);
    // Entries are added whether or not they are marked as unladed; the split into laded and
    // unladed is made for update views.
    for (auto cargo = move.ladedCargo(); cargo.hasNext();) {
        const CombatMoveCargo* entry = cargo.next();
        view->addCargoUnit(entry->unitType(), entry->nation()->nationId(), entry->count());
    }
    return view;
}

// The cargo aboard stays laded; what went ashore, from the cargo entries and from the move's own
// record of unladed units, is merged by type and nation.
void addCombatMoveCargo(UpdateCombatMoveRequest& view, const CombatMove& move)
{
    for (auto cargo = move.ladedCargo(); cargo.hasNext();) {
        const CombatMoveCargo* entry = cargo.next();
        // With 2 units of a type marked unladed here and 1 more of the same type and nation in the
        // move's own record below, the view shows 3 unladed.
        if (entry->isUnladed())
            view.addUnladedCargoUnit(entry->unitType(), entry->nation()->nationId(), entry->count());
        else
            view.addLadedCargoUnit(entry->unitType(), entry->nation()->nationId(), entry->count());
    }
    for (auto unladed = move.unladedCargo(); unladed.hasNext();) {
        const auto& entry = unladed.next();
        view.addUnladedCargoUnit(entry->unitType, entry->nation->nationId(), entry->count);
    }
}

// Takes the whole book besides the move, because units about to board are moves of their own and
// the carrier does not list them as cargo.
std::unique_ptr<UpdateCombatMoveRequest> makeUpdateCombatMove(const CombatMove& move, const CombatMoves& book)
{
    auto view = std::make_unique<UpdateCombatMoveRequest>(
        move.unitMoveId(), move.steps(), move.size(), move.minSize(), move.maxSize(), move.isClosed(), move.target(),
        move.targetTerritoryId(), move.targetUnitId(), move.targetMoveId(), move.targetStep(), shownStack(move),
        move.unitType(), move.nation()->nationId(), move.movesAllowed());
    addPath(*view, move);
    addCombatMoveCargo(*view, move);
    // Units bound to go ashore with the move are shown there, not aboard.
    if (move.hasUnladeTerritory())
        view->setUnladeTerritory(move.unladeTerritory()->territoryId());
    else
        forEachBoarder(book, move.unitMoveId(), CombatMoveTarget::MOVE, [&view](const CombatMove& boarder) {
            // A boarder's count is the size of its move: a boarding move of 2 units is shown as 2
            // units of cargo.
            view->addLadedCargoUnit(boarder.unitType(), boarder.nation()->nationId(), boarder.size());
        });
    // ladedOnto is read only for a move that is laded. This is independent of the unlading above.
    if (move.isLaded())
        view->setLadedOnto(move.ladedOnto());
    return view;
}

std::unique_ptr<AddNonCombatMoveRequest> makeAddNonCombatMove(const NonCombatMove& move)
{
    // Moves allowed, size and the two bounds are neighbouring uint32_t arguments, so a swap
    // compiles unnoticed: a move of 3 units with bounds 1 and 5 must pass 3, 1, 5 after its moves
    // allowed.
    auto view = std::make_unique<AddNonCombatMoveRequest>(
        move.unitMoveId(), shownStack(move), move.unitType(), move.nation()->nationId(), move.movesAllowed(),
        move.size(), move.minSize(), move.maxSize(), move.target(), move.targetMoveId(), move.targetStep(),
        move.isClosed(), move.isTransport());
    addPath(*view, move);
    for (auto cargo = move.cargo(); cargo.hasNext();) {
        const NonCombatMoveCargo* entry = cargo.next();
        view->addCargoUnit(entry->unitType(), entry->nation()->nationId(), entry->count());
    }
    return view;
}

std::unique_ptr<UpdateNonCombatMoveRequest> makeUpdateNonCombatMove(const NonCombatMove& move,
                                                                     const NonCombatMoves& book)
{
    // Here moves allowed stands before the type, whereas the add view takes it after the nation.
    // The last territory is read through a pointer, so the move must have one.
    auto view = std::make_unique<UpdateNonCombatMoveRequest>(
        move.unitMoveId(), shownStack(move), move.movesAllowed(), move.unitType(), move.nation()->nationId(),
        move.size(), move.minSize(), move.maxSize(), move.target(), move.lastTerritory()->territoryId(),
        move.targetUnitId(), move.targetMoveId(), move.targetStep(), move.steps(), move.isClosed());
    addPath(*view, move);
    // Unlike the add view, this one merges: two entries of 2 and 1 with the same type and nation
    // become one item of 3.
    for (auto cargo = move.cargo(); cargo.hasNext();) {
        const NonCombatMoveCargo* entry = cargo.next();
        view->addCargoUnit(entry->unitType(), entry->nation()->nationId(), entry->count());
    }
    // The setter also raises the view's flag. Without the call the flag stays false and the
    // territory id is a default one, so the flag tells whether the id counts.
    if (move.hasUnladeTerritory())
        view->setUnladeTerritory(move.unladeTerritoryId());
    // Runs even when the move has an unlade territory, unlike for combat moves. Boarders merge
    // with the cargo above: 2 aboard and a boarding move of 1 alike give one item of 3.
    forEachBoarder(book, move.unitMoveId(), NonCombatMoveTarget::MOVE, [&view](const NonCombatMove& boarder) {
        view->addCargoUnit(boarder.unitType(), boarder.nation()->nationId(), boarder.size());
    });
    if (move.isLaded())
        view->setLadedOnto(move.ladedOnto());
    return view;
}

} // namespace

void GuiBridge::startCombatMovement(const CombatMoves& moves, uint32_t treasury)
{
    // The moves serve only for their neutrality cost here; the moves themselves are sent by
    // updateCombatMovement.
    guardView("GuiBridge::startCombatMovement failed\n", [&] {
        broadcast(std::make_unique<StartCombatMovementRequest>(treasury, moves.neutralityCost()));
    });
}

// A move just added is announced by its add view alone, a removed one by its removal alone.
void GuiBridge::updateCombatMovement(const CombatMoves& moves)
{
    // One guard spans the whole update, so a view that fails keeps back those after it, while
    // those already broadcast have gone out.
    guardView("GuiBridge::updateCombatMovement failed\n", [&] {
        // Sent on every update, even when no move was added, removed or changed.
        broadcast(std::make_unique<UpdateCombatMovementRequest>(moves.neutralityCost()));
        for (auto added = moves.added(); added.hasNext();)
            broadcast(makeAddCombatMove(*added.next()));
        broadcastRemovals(*this, moves.removed());
        // Runs last because a carrier's update view also counts boarders just added, and their own
        // add views have then gone out already.
        for (auto known = moves.range(); known.hasNext();) {
            const CombatMove* move = known.next();
            if (move->isChanged())
                broadcast(makeUpdateCombatMove(*move, moves));
        }
    });
}

// Announces the removal by id and leaves the book alone.
void GuiBridge::removeCombatMove(const CombatMove& move)
{
    guardView("GuiBridge::removeCombatMove failed\n",
              [&] { broadcast(std::make_unique<RemoveUnitMoveRequest>(move.unitMoveId())); });
}

void GuiBridge::stopCombatMovement()
{
    guardView("GuiBridge::stopCombatMovement failed\n",
              [&] { broadcast(std::make_unique<StopCombatMovementRequest>()); });
}

void GuiBridge::startNonCombatMovement()
{
    guardView("GuiBridge::startNonCombatMovement failed\n",
              [&] { broadcast(std::make_unique<StartNonCombatMovementRequest>()); });
}

void GuiBridge::updateNonCombatMovement(const NonCombatMoves& moves)
{
    // No view for the phase as a whole: if nothing was added, removed or changed, nothing is
    // broadcast.
    guardView("GuiBridge::updateNonCombatMovement failed\n", [&] {
        for (auto added = moves.added(); added.hasNext();)
            broadcast(makeAddNonCombatMove(*added.next()));
        broadcastRemovals(*this, moves.removed());
        for (auto known = moves.range(); known.hasNext();) {
            const NonCombatMove* move = known.next();
            if (move->isChanged())
                broadcast(makeUpdateNonCombatMove(*move, moves));
        }
    });
}

// Sends the same view type as a removed combat move, so the move id alone tells the clients which
// one goes.
void GuiBridge::removeNonCombatMove(const NonCombatMove& move)
{
    guardView("GuiBridge::removeNonCombatMove failed\n",
              [&] { broadcast(std::make_unique<RemoveUnitMoveRequest>(move.unitMoveId())); });
}

void GuiBridge::stopNonCombatMovement()
{
    guardView("GuiBridge::stopNonCombatMovement failed\n",
              [&] { broadcast(std::make_unique<StopNonCombatMovementRequest>()); });
}
