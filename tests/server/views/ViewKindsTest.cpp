/*
 * Formats views directly, without the bridge or a server, and compares the text. One test goes
 * through a table of views that consist of an Id alone, made by factory functions so that
 * unrelated types fit one row type; the other writes a view twice to show that writing does not
 * use it up.
 */
#include "foundation/wire/WireNumbers.h"
#include "server/views/BodilessViews.h"
#include "server/views/ProgressViews.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Bodiless {
    const char* kind;
    // A type cannot be stored in a row, but a pointer to make for that type can; each call gives a
    // new view, owned by the caller.
    std::unique_ptr<ViewRequest> (*make)();
    uint32_t id; // from the one table of view numbers, which is checked by itself
};

template <typename Kind>
std::unique_ptr<ViewRequest> make()
{
    return std::make_unique<Kind>();
}

// The ids are the named constants and not literals, so a row shows that a view uses its own entry,
// whatever number that entry has.
const Bodiless BODILESS[] = {
    {"RefreshRequest", make<RefreshRequest>, wire::view::REFRESH},
    {"StopPurchasingRequest", make<StopPurchasingRequest>, wire::view::STOP_PURCHASING},
    {"CloseViewRequest", make<CloseViewRequest>, wire::view::CLOSE_VIEW},
    {"StopCombatMovementRequest", make<StopCombatMovementRequest>, wire::view::STOP_COMBAT_MOVEMENT},
    {"StartNonCombatMovementRequest", make<StartNonCombatMovementRequest>, wire::view::START_NON_COMBAT_MOVEMENT},
    {"StopNonCombatMovementRequest", make<StopNonCombatMovementRequest>, wire::view::STOP_NON_COMBAT_MOVEMENT},
    {"StartGameRequest", make<StartGameRequest>, wire::view::START_GAME},
    {"StopCombatRequest", make<StopCombatRequest>, wire::view::STOP_COMBAT},
    {"ShutdownRequest", make<ShutdownRequest>, wire::view::SHUTDOWN},
    {"StopUnitDeploymentRequest", make<StopUnitDeploymentRequest>, wire::view::STOP_UNIT_DEPLOYMENT},
};

TEST(ViewKinds, AKindWithoutBodyEndsAfterItsId)
{
    for (const Bodiless& row : BODILESS) {
        SCOPED_TRACE(row.kind);
        // The view made here lives until the end of the full expression, long enough for
        // documentOf to read it.
        EXPECT_EQ(documentOf(*row.make()), viewDocument("<Id>" + std::to_string(row.id) + "</Id>"));
    }
}

TEST(ViewKinds, WritingLeavesTheViewAsItWas)
{
    UpdateNationRequest view(NationId::JAPAN, 7, 9);
    view.addTechnology(TechnologyId::ROCKETS);
    // The first text is kept for comparison: a technology list emptied or extended by writing
    // would change the second. The literal below then rules out two texts that are equal but
    // wrong.
    const std::string once = documentOf(view);
    EXPECT_EQ(documentOf(view), once);
    EXPECT_EQ(once, viewDocument("<Id>140</Id><NationId>2</NationId><uint32>7</uint32><uint32>9</uint32>"
                                 "<TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>"));
}

} // namespace
