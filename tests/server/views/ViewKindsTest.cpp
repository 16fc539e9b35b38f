#include "server/views/BodilessViews.h"
#include "server/views/ProgressViews.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Bodiless {
    const char* kind;
    std::unique_ptr<ViewRequest> (*make)();
    const char* id;
};

template <typename Kind>
std::unique_ptr<ViewRequest> make()
{
    return std::make_unique<Kind>();
}

const Bodiless BODILESS[] = {
    {"RefreshRequest", make<RefreshRequest>, "1"},
    {"StopPurchasingRequest", make<StopPurchasingRequest>, "24"},
    {"CloseViewRequest", make<CloseViewRequest>, "27"},
    {"StopCombatMovementRequest", make<StopCombatMovementRequest>, "30"},
    {"StartNonCombatMovementRequest", make<StartNonCombatMovementRequest>, "31"},
    {"StopNonCombatMovementRequest", make<StopNonCombatMovementRequest>, "32"},
    {"StartGameRequest", make<StartGameRequest>, "33"},
    {"StopCombatRequest", make<StopCombatRequest>, "37"},
    {"ShutdownRequest", make<ShutdownRequest>, "42"},
    {"StopUnitDeploymentRequest", make<StopUnitDeploymentRequest>, "106"},
};

TEST(ViewKinds, AKindWithoutBodyEndsAfterItsId)
{
    for (const Bodiless& row : BODILESS) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(documentOf(*row.make()), viewDocument(std::string("<Id>") + row.id + "</Id>"));
    }
}

TEST(ViewKinds, WritingLeavesTheViewAsItWas)
{
    UpdateNationRequest view(NationId::JAPAN, 7, 9);
    view.addTechnology(TechnologyId::ROCKETS);
    const std::string once = documentOf(view);
    EXPECT_EQ(documentOf(view), once);
    EXPECT_EQ(once, viewDocument("<Id>140</Id><NationId>2</NationId><uint32>7</uint32><uint32>9</uint32>"
                                 "<TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>"));
}

} // namespace
