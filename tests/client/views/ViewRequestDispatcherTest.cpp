/*
 * Checks how one view document is routed: the number in its Id element picks the application's
 * handler, unless its type or its origin rules that out. Each test builds a document as text,
 * parses it, gives it to the dispatcher as sent by the server or by the client itself, and
 * compares the handler names the recording application has noted. The record grows over the
 * dispatches of a test, so a test either clears it or expects the earlier names as well.
 */
#include "client/views/ViewRequestDispatcher.h"
#include "foundation/xml/xml_read_error.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/client/RecordingApplication.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using client::ViewRequestDispatcher;

namespace {

struct Entry {
    uint32_t number;
    const char* handler;
};

// Every view number the client handles and the handler it reaches.
const Entry TABLE[] = {
    {1, "handleRefresh"},
    {24, "handleStopPurchasing"},
    {25, "handleUpdateTurn"},
    {27, "handleCloseView"},
    {28, "handleChangeScreenMode"},
    {30, "handleStopCombatMovement"},
    {31, "handleStartNonCombatMovement"},
    {32, "handleStopNonCombatMovement"},
    {33, "handleStartGame"},
    {34, "handleStopGame"},
    {35, "handleUpdateView"},
    {37, "handleStopCombat"},
    {39, "handleRemoveUnitMove"},
    {42, "handleShutdown"},
    {47, "handleStopLandBattle"},
    {52, "handleStopSeaBattle"},
    {61, "handleStopRaidBattle"},
    {71, "handleAddUnit"},
    {73, "handleStartPurchasing"},
    {74, "handleUpdatePurchased"},
    {75, "handleStartLandBattle"},
    {76, "handleUpdateLandBattleAttacker"},
    {77, "handleUpdateLandBattleDefender"},
    {80, "handleUpdateSeaBattleDefender"},
    {81, "handleUpdateDeployedUnits"},
    {83, "handleStartUnitDeployment"},
    {85, "handleUpdateRaidBattle"},
    {86, "handleUpdateDeployableUnits"},
    {103, "handleUpdateUnit"},
    {105, "handleRemoveUnit"},
    {106, "handleStopUnitDeployment"},
    {116, "handleUpdateNonCombatMove"},
    {117, "handleAddNonCombatMove"},
    {118, "handleAddCombatMove"},
    {123, "handleStartSeaBattle"},
    {124, "handleUpdateSeaBattleAttacker"},
    {125, "handleUpdateCombatMove"},
    {126, "handleStartCombatMovement"},
    {127, "handleUpdateCombatMovement"},
    {128, "handleOpenView"},
    {129, "handleUpdateTerritory"},
    {130, "handleUpdateLandBattle"},
    {131, "handleUpdateSeaBattle"},
    {136, "handleStartResearch"},
    {137, "handleUpdateResearch"},
    {138, "handleStopResearch"},
    {139, "handleNotifySummary"},
    {140, "handleUpdateNation"},
    {142, "handleAddChatText"},
    {143, "handleStartRaidBattle"},
    {144, "handleStartCombat"},
    {145, "handleUpdateCombat"},
};

class ViewRequestDispatcherTest : public ::testing::Test {
protected:
    // The server is the default origin because it is the restricted one; a test that needs the
    // client's own views says so.
    void dispatch(const std::string& text, ViewRequestDispatcher::Origin origin = ViewRequestDispatcher::Origin::SERVER)
    {
        m_dispatcher.dispatchDocument(*parseText(text), origin);
    }

    RecordingApplication m_application;
    // Must stay below m_application, which it is constructed with: members are initialised in the
    // order of their declaration.
    ViewRequestDispatcher m_dispatcher{m_application};
};

} // namespace

TEST_F(ViewRequestDispatcherTest, EveryNumberReachesItsHandler)
{
    for (const Entry& entry : TABLE) {
        SCOPED_TRACE(entry.number);
        // With an empty record each row must leave exactly one name, so a second handler called
        // for the same view fails too.
        m_application.m_handled.clear();
        // Row 28 reaches its handler only from the client, so the whole table is sent with that
        // origin.
        dispatch(documents::view(entry.number), ViewRequestDispatcher::Origin::CLIENT);
        EXPECT_EQ(m_application.m_handled, std::vector<std::string>{entry.handler});
    }
}

// A server must not change the client's screen mode: only the client posts that view.
TEST_F(ViewRequestDispatcherTest, TheScreenModeChangeComesOnlyFromTheClientItself)
{
    const std::string change = documents::view(28, "<uint32>281543256</uint32><uint32>800</uint32><uint32>600</uint32>"
                                                   "<uint32>24</uint32><boolean>0</boolean>");
    dispatch(change);
    EXPECT_TRUE(m_application.m_handled.empty());
    dispatch(documents::view(documents::REFRESH));
    EXPECT_EQ(m_application.m_handled, std::vector<std::string>{"handleRefresh"}) << "other views still come";
    // The same text now passes, so the origin alone made the difference. The record was not
    // cleared, hence the refresh in front.
    dispatch(change, ViewRequestDispatcher::Origin::CLIENT);
    EXPECT_EQ(m_application.m_handled, (std::vector<std::string>{"handleRefresh", "handleChangeScreenMode"}));
}

TEST_F(ViewRequestDispatcherTest, NumbersWithoutKindAndOtherFamiliesAreIgnored)
{
    // 0 lies below the table, 2 and 26 in its gaps, 146 just past its last number 145, and
    // 4294967295 is the largest uint32_t.
    for (uint32_t number : {0u, 2u, 26u, 146u, 4294967295u})
        dispatch(documents::view(number));
    dispatch(documents::response(1, true));
    // Number 1 belongs to handleRefresh, so only the type, which differs in its letter case, keeps
    // this document from a handler.
    dispatch(DECLARATION + "<Zel><Type>viewrequest</Type><Id>1</Id></Zel>");
    EXPECT_TRUE(m_application.m_handled.empty());
}

TEST_F(ViewRequestDispatcherTest, HandlerStandsAfterIdAndItsFailurePassesOn)
{
    dispatch(documents::view(documents::START_GAME));
    dispatch(documents::view(documents::STOP_GAME, "<TeamId>1</TeamId>"));
    // Nothing follows the Id in the first document, which gives false; the TeamId in the second
    // gives true.
    EXPECT_EQ(m_application.m_hadBody, (std::vector<bool>{false, true}));

    m_application.m_throwing = {"handleShutdown"};
    EXPECT_THROW(dispatch(documents::view(documents::SHUTDOWN)), std::runtime_error);
}

TEST_F(ViewRequestDispatcherTest, BrokenEnvelopeIsAReadError)
{
    // In turn: another root, no Type, no Id.
    for (const std::string& text : {DECLARATION + "<View><Type>ViewRequest</Type><Id>1</Id></View>",
                                   DECLARATION + "<Zel><Id>1</Id></Zel>", DECLARATION + "<Zel><Type>ViewRequest</Type></Zel>"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(dispatch(text), xml_read_error);
    }
    EXPECT_TRUE(m_application.m_handled.empty());
}
