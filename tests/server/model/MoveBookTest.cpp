// What both movement books share: the added, all and removed lists, the changed flags, the
// look-ups and the identities of the moves.
#include "server/model/CombatMoves.h"
#include "server/model/NonCombatMoves.h"

#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Adapts one book to the typed fixture, which needs only the Book type and a begin that starts a
// unit move. NonCombatBook offers the same two names, so each test body runs unchanged against
// both books although their addUnitMove calls take different arguments.
struct CombatBook {
    using Book = CombatMoves;
    static CombatMove* begin(Book& book, CombatUnit* stack, Territory* start)
    {
        // The 3 becomes the move's maxSize. It is kept below the stack's count of 4 so that a test
        // can tell the two apart.
        return book.addUnitMove(stack, start, 3);
    }
};

struct NonCombatBook {
    using Book = NonCombatMoves;
    static NonCombatMove* begin(Book& book, CombatUnit* stack, Territory* start)
    {
        // The last argument is the transport flag, which only the non-combat book takes; false
        // begins an ordinary unit move.
        return book.addUnitMove(stack, start, 3, false);
    }
};

// Takes the range by value and walks it to the end, so the ids come out in list order and the
// caller's range is not advanced.
template <typename Range>
std::vector<uint32_t> idsOf(Range range)
{
    std::vector<uint32_t> ids;
    while (range.hasNext())
        ids.push_back(range.next()->unitMoveId().value());
    return ids;
}

// Holds one book with a stack and two territories, built anew for each test. Move is deduced from
// what begin returns, in an unevaluated decltype, so no move is begun for it. The base class
// depends on Phase, which is why the test bodies reach its members through this->.
template <typename Phase>
class MoveBookTest : public testing::Test {
protected:
    using Book = typename Phase::Book;
    using Move = std::remove_pointer_t<decltype(Phase::begin(std::declval<Book&>(), nullptr, nullptr))>;

    Move* begin() { return Phase::begin(book, &stack, &start); }

    // (all, added, removed) as lists of move ids.
    struct Lists {
        // The order of the fields matters: expectations fill them by position, so Lists{{b}, {c},
        // {a}} means b in all, c in added and a in removed.
        std::vector<uint32_t> all, added, removed;
        bool operator==(const Lists&) const = default;
    };
    Lists lists() const { return {idsOf(book.range()), idsOf(book.added()), idsOf(book.removed())}; }

    // Reads the flags of the all list only. A move still in the added list does not show up here,
    // so its flag has to be asked of the move itself.
    std::vector<bool> changedFlags() const
    {
        std::vector<bool> flags;
        for (auto range = book.range(); range.hasNext();)
            flags.push_back(range.next()->isChanged());
        return flags;
    }

    // The nation comes first because the territories and the stack take its address. The book
    // comes last and so is destroyed first, while the territories its moves point to still exist.
    Nation germany{NationId::GERMANY, 30, 30};
    Territory start{TerritoryId(1), TerritoryType::LAND, 3, &germany, false, false};
    Territory next{TerritoryId(2), TerritoryType::LAND, 2, &germany, false, false};
    CombatUnit stack{UnitType::ARMOR, &germany, 4};
    Book book;
};

using Phases = testing::Types<CombatBook, NonCombatBook>;
TYPED_TEST_SUITE(MoveBookTest, Phases);

TYPED_TEST(MoveBookTest, AMoveGoesFromAddedToAllToRemovedAndIsThenDeleted)
{
    using Lists = typename TestFixture::Lists;
    auto* first = this->begin();
    auto* second = this->begin();
    // The ids are kept as plain numbers so that later expectations can name a move without its
    // pointer, which dangles once clearChanged has deleted a removed move.
    const uint32_t a = first->unitMoveId().value();
    const uint32_t b = second->unitMoveId().value();

    EXPECT_EQ(this->lists(), (Lists{{}, {a, b}, {}})) << "new moves are added, not announced";
    EXPECT_EQ(this->book.find(first->unitMoveId()), first);
    EXPECT_FALSE(first->isChanged());

    this->book.clearChanged();
    EXPECT_EQ(this->lists(), (Lists{{a, b}, {}, {}}));

    // A new move has size 1, so 2 is a real change and marks this move alone.
    second->setSize(2);
    EXPECT_EQ(this->changedFlags(), (std::vector<bool>{false, true}));
    auto* third = this->begin();
    const uint32_t c = third->unitMoveId().value();
    // Removing takes first out of all and parks it in removed. The third move stays in added,
    // since clearChanged has not run after it was begun.
    this->book.remove(first->unitMoveId());
    EXPECT_EQ(this->lists(), (Lists{{b}, {c}, {a}}));
    EXPECT_EQ(first->unitMoveId().value(), a) << "a removed move keeps its identity until deleted";

    this->book.remove(third->unitMoveId());
    EXPECT_EQ(this->lists(), (Lists{{b}, {}, {a, c}})) << "an added move can be removed too";

    // With nothing left in added, this call only has to delete the two removed moves and reset the
    // flag that setSize raised on the second.
    this->book.clearChanged();
    EXPECT_EQ(this->lists(), (Lists{{b}, {}, {}}));
    EXPECT_EQ(this->changedFlags(), (std::vector<bool>{false}));
}

TYPED_TEST(MoveBookTest, ClearChangedAppendsTheAddedMovesInOrderAndClearsEveryFlag)
{
    using Lists = typename TestFixture::Lists;
    auto* old = this->begin();
    this->book.clearChanged();
    auto* fresh = this->begin();
    // One step each marks a move of the all list and one of the added list. The flag of the added
    // move must be cleared as well when it is appended, or it would show as changed in the flags
    // read below.
    old->addStep(&this->next);
    fresh->addStep(&this->next);
    ASSERT_TRUE(fresh->isChanged());

    this->book.clearChanged();
    EXPECT_EQ(this->lists(),
              (Lists{{old->unitMoveId().value(), fresh->unitMoveId().value()}, {}, {}}));
    EXPECT_EQ(this->changedFlags(), (std::vector<bool>{false, false}));
}

// A look-up that fails throws and leaves every list as it was.
TYPED_TEST(MoveBookTest, UnknownAndRemovedMovesAreNotFound)
{
    using Lists = typename TestFixture::Lists;
    auto* kept = this->begin();
    auto* gone = this->begin();
    this->book.clearChanged();
    const UnitMoveId goneId = gone->unitMoveId();
    this->book.remove(goneId);
    // Here all holds kept and removed holds gone. Each case below must leave exactly this state.
    const Lists before = this->lists();

    struct Case {
        const char* what;
        UnitMoveId id;
    };
    const Case cases[] = {
        {"a removed move, before the announcement", goneId},
        {"no move", UnitMoveId()},
        {"an id no move ever had", UnitMoveId(kept->unitMoveId().value() + 1000)},
    };
    // The two calls treat an unknown id differently: find throws bad_id, while remove does
    // nothing. For goneId this also means that a second remove does not enter the move twice in
    // the removed list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A try block instead of EXPECT_THROW, because the caught exception is inspected too.
        try {
            this->book.find(c.id);
            ADD_FAILURE() << "found";
        } catch (const bad_id& failure) {
            EXPECT_STREQ(failure.name(), "");
        }
        this->book.remove(c.id);
        EXPECT_EQ(this->lists(), before);
    }

    this->book.clearChanged();
    EXPECT_THROW(this->book.find(goneId), bad_id) << "nor after it was deleted";
    EXPECT_EQ(this->book.find(kept->unitMoveId()), kept);
}

TYPED_TEST(MoveBookTest, BookIsAllClosedWhenEveryMoveOfAllAndAddedIs)
{
    EXPECT_TRUE(this->book.allClosed()) << "empty book";
    auto* announced = this->begin();
    this->book.clearChanged();
    auto* fresh = this->begin();
    EXPECT_FALSE(this->book.allClosed());
    announced->close();
    EXPECT_FALSE(this->book.allClosed()) << "an added move is still open";
    fresh->close();
    EXPECT_TRUE(this->book.allClosed());

    // This move is never closed, so it would turn the answer to false if it were still counted in
    // added.
    auto* open = this->begin();
    this->book.remove(open->unitMoveId());
    EXPECT_TRUE(this->book.allClosed()) << "removed moves do not count";
}

TYPED_TEST(MoveBookTest, MoveIdsDifferAndAreNeverNoneOrReserved)
{
    std::set<uint32_t> seen;
    // No clearChanged runs in the loop, so all fifty moves exist together and their ids must
    // differ from one another. Values 0 and 1 must not be given out.
    for (int i = 0; i < 50; ++i) {
        const uint32_t id = this->begin()->unitMoveId().value();
        EXPECT_GT(id, 1u);
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
    // A set counts a value 0 or 1 times, so "not 1" means that the id of the stack is not among
    // those of the moves.
    EXPECT_NE(seen.count(this->stack.unitId().value()), 1u) << "moves and stacks share no id";
}

TYPED_TEST(MoveBookTest, ANewMoveStartsFromItsStackWhereItStands)
{
    // Set before the move begins, because the move takes its movesAllowed from what the stack has
    // left at that moment.
    this->stack.setMovesLeft(2);
    auto* move = this->begin();
    EXPECT_EQ(move->kind(), 1u);
    EXPECT_EQ(move->unitId(), this->stack.unitId());
    EXPECT_EQ(move->carrierId(), UnitId());
    EXPECT_EQ(move->unitType(), UnitType::ARMOR);
    EXPECT_EQ(move->nation(), &this->germany);
    EXPECT_EQ(move->stackCount(), 4u);
    // A new move takes one unit, not the whole stack of 4 and not the limit of 3.
    EXPECT_EQ(move->size(), 1u);
    EXPECT_EQ(move->minSize(), 1u);
    EXPECT_EQ(move->maxSize(), 3u);
    EXPECT_EQ(move->movesAllowed(), 2u);
    EXPECT_EQ(move->target().value(), 1u);
    EXPECT_EQ(move->targetUnitId(), UnitId());
    EXPECT_EQ(move->targetMoveId(), UnitMoveId());
    EXPECT_EQ(move->targetStep(), 0u);
    EXPECT_FALSE(move->isClosed());
    EXPECT_FALSE(move->isLaded());
    EXPECT_EQ(move->ladedOnto(), UnitId());
    EXPECT_FALSE(move->hasUnladeTerritory());
    EXPECT_EQ(move->steps(), 0u);
    EXPECT_FALSE(move->hasMoved());
    // Without a step the path holds just the start, so first and last territory are the same.
    EXPECT_EQ(move->firstTerritory(), &this->start);
    EXPECT_EQ(move->lastTerritory(), &this->start);

    move->addStep(&this->next);
    EXPECT_EQ(move->steps(), 1u);
    EXPECT_TRUE(move->hasMoved());
    EXPECT_EQ(move->firstTerritory(), &this->start);
    EXPECT_EQ(move->lastTerritory(), &this->next);
    // The path includes the start and is therefore one longer than the number of steps: one step
    // gives two territories.
    std::vector<Territory*> path;
    for (auto range = move->path(); range.hasNext();)
        path.push_back(range.next());
    EXPECT_EQ(path, (std::vector<Territory*>{&this->start, &this->next}));
}

// The operations both kinds of move treat alike, and whether each marks the move as changed.
TYPED_TEST(MoveBookTest, OperationsMarkTheMoveOnlyWhenTheyChangeIt)
{
    using Move = typename TestFixture::Move;
    CombatUnit transport{UnitType::TRANSPORT, &this->germany, 1};
    // The change is a plain function pointer, to which only lambdas without captures convert. That
    // is why the move and the transport are passed in as arguments.
    struct Case {
        const char* what;
        void (*change)(Move&, CombatUnit&);
        bool marks;
        uint32_t size;
    };
    // Each case starts from size 1, minSize 1, maxSize 3 and movesAllowed 0, and a setter given
    // the value already held does not mark. Decreasing by 2 is refused as a whole and leaves 1,
    // whereas decreasing by 1 reaches 0. Raising minSize to 2 does not pull the size up with it.
    const Case cases[] = {
        {"setSize to the same size", [](Move& m, CombatUnit&) { m.setSize(1); }, false, 1},
        {"setSize to another size", [](Move& m, CombatUnit&) { m.setSize(3); }, true, 3},
        {"setMinSize unchanged", [](Move& m, CombatUnit&) { m.setMinSize(1); }, false, 1},
        {"setMinSize changed", [](Move& m, CombatUnit&) { m.setMinSize(2); }, true, 1},
        {"setMaxSize unchanged", [](Move& m, CombatUnit&) { m.setMaxSize(3); }, false, 1},
        {"setMaxSize changed", [](Move& m, CombatUnit&) { m.setMaxSize(4); }, true, 1},
        {"setMovesAllowed unchanged", [](Move& m, CombatUnit&) { m.setMovesAllowed(0); }, false, 1},
        {"setMovesAllowed changed", [](Move& m, CombatUnit&) { m.setMovesAllowed(2); }, true, 1},
        {"increaseSize by 2", [](Move& m, CombatUnit&) { m.increaseSize(2); }, true, 3},
        {"decreaseSize by 0", [](Move& m, CombatUnit&) { m.decreaseSize(0); }, false, 1},
        {"decreaseSize by more than the size", [](Move& m, CombatUnit&) { m.decreaseSize(2); }, false, 1},
        {"decreaseSize by the whole size", [](Move& m, CombatUnit&) { m.decreaseSize(1); }, true, 0},
        {"markChanged", [](Move& m, CombatUnit&) { m.markChanged(); }, true, 1},
        {"ladeOnto", [](Move& m, CombatUnit& u) { m.ladeOnto(&u); }, true, 1},
        {"setTargetUnit", [](Move& m, CombatUnit& u) { m.setTargetUnit(&u); }, true, 1},
        {"setTargetMove", [](Move& m, CombatUnit&) { m.setTargetMove(UnitMoveId(77), 2); }, true, 1},
        {"increaseCargo of no entry", [](Move& m, CombatUnit& u) { m.increaseCargo(u.unitId(), 1); }, false, 1},
        {"removeCargo of no entry", [](Move& m, CombatUnit& u) { m.removeCargo(u.unitId()); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Move* move = this->begin();
        c.change(*move, transport);
        EXPECT_EQ(move->isChanged(), c.marks);
        EXPECT_EQ(move->size(), c.size);
        // Clears the flag of this one move without the book, so the move stays in the added list.
        move->clearChanged();
        EXPECT_FALSE(move->isChanged());
    }
}

TYPED_TEST(MoveBookTest, BindingToAUnitOrAMoveAndBoarding)
{
    CombatUnit transport{UnitType::TRANSPORT, &this->germany, 1};
    auto* carrier = this->begin();
    auto* rider = this->begin();

    rider->ladeOnto(&transport);
    EXPECT_TRUE(rider->isLaded());
    EXPECT_EQ(rider->ladedOnto(), transport.unitId());

    rider->setTargetMove(carrier->unitMoveId(), 2);
    // The target value tells what the move is bound to: 1 for a territory, as on a new move, 2 for
    // a unit and 3 for a step of another move.
    EXPECT_EQ(rider->target().value(), 3u);
    EXPECT_EQ(rider->targetMoveId(), carrier->unitMoveId());
    EXPECT_EQ(rider->targetStep(), 2u);

    // Binding again replaces the kind of target, so the value goes from 3 to 2.
    rider->setTargetUnit(&transport);
    EXPECT_EQ(rider->target().value(), 2u);
    EXPECT_EQ(rider->targetUnitId(), transport.unitId());
}

} // namespace
