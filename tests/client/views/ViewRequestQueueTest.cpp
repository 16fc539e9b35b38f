#include "client/views/ViewRequestQueue.h"
#include "foundation/system/SystemProcess.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/client/RecordingApplication.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using client::ViewRequestQueue;
using Names = std::vector<std::string>;

namespace {

class ViewRequestQueueTest : public ::testing::Test {
protected:
    void push(uint32_t number, const std::string& body = "") { m_queue->push(parseText(documents::view(number, body))); }

    Watchdog m_watchdog;
    SystemProcess m_process{20ms};
    RecordingApplication m_application;
    std::unique_ptr<ViewRequestQueue> m_queue = std::make_unique<ViewRequestQueue>(m_application, m_process);
};

} // namespace

TEST_F(ViewRequestQueueTest, ViewsGoOnALaterTurnInArrivalOrder)
{
    push(documents::START_GAME);
    push(documents::REFRESH);
    EXPECT_TRUE(m_application.m_handled.empty()) << "never inside push";
    m_process.wait();
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh"}));
}

TEST_F(ViewRequestQueueTest, HeldViewsWaitForTheRelease)
{
    m_queue->hold();
    push(documents::START_GAME);
    push(documents::REFRESH);
    m_process.wait();
    EXPECT_TRUE(m_application.m_handled.empty());

    m_queue->release();
    EXPECT_TRUE(m_application.m_handled.empty()) << "never inside release";
    m_process.wait();
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh"}));
}

// An unknown number, a broken envelope and a throwing handler each cost only their own view; the
// views behind them are handled in the same turn. An empty body still reaches its handler.
TEST_F(ViewRequestQueueTest, AFailingViewCostsOnlyItself)
{
    m_application.m_throwing = {"handleShutdown"};
    push(documents::NO_KIND);
    push(documents::SHUTDOWN);
    m_queue->push(parseText(DECLARATION + "<Zel><Type>ViewRequest</Type></Zel>"));
    push(documents::STOP_GAME);
    push(documents::STOP_GAME, "<TeamId>1</TeamId>");
    m_process.wait();
    EXPECT_EQ(m_application.m_handled, (Names{"handleShutdown", "handleStopGame", "handleStopGame"}));
    EXPECT_EQ(m_application.m_hadBody, (std::vector<bool>{false, false, true}));
}

// A handler that runs the wait loop itself lets the queue go on inside it: each view still
// reaches its handler once, in the order the handlers start.
TEST_F(ViewRequestQueueTest, NestedWaitInAHandlerHandsNoViewTwice)
{
    m_application.m_onHandle = [this](const std::string& name) {
        if (name != "handleStartGame")
            return;
        push(documents::SHUTDOWN); // wakes the queue inside the handler's own loop
        m_process.wait();
    };
    push(documents::START_GAME);
    push(documents::REFRESH);
    push(documents::STOP_GAME);
    m_process.wait();
    m_process.wait();
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh", "handleStopGame", "handleShutdown"}));
}

TEST_F(ViewRequestQueueTest, DestroyingFreesPendingViewsUnhandled)
{
    push(documents::START_GAME);
    m_queue.reset();
    m_process.wait();
    EXPECT_TRUE(m_application.m_handled.empty());
}
