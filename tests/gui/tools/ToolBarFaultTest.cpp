#include "ToolBarScreen.h"

#include "client/requests/GameRequests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

class ToolBarFaultTest : public test::ToolBarScreen {};

// While the chat request waits for its answer, the game view is closed: its window closes and
// its content, the bar with it, is let go. The bar's handler still ends without touching what
// went, and the client goes on with its next request.
TEST_F(ToolBarFaultTest, TheGameViewClosedDuringTheChatRequestTakesTheBarSafely)
{
    serve({{"<Id>70</Id><string>hello</string></Zel>", 72, 400ms}, {"<Id>22</Id></Zel>", 22}});
    GuiInterface& gui = start();
    clickChatField();
    type("hello");
    std::weak_ptr<ToolBar> watched = bar;
    test::Later closeView(core.process, 100000, [&] {
        window->close();
        root->remove(bar);
        bar.reset();
        EXPECT_FALSE(watched.expired()) << "the handler holds the bar while it runs";
    });
    key(ui::RAWKEY_RETURN);
    EXPECT_TRUE(closeView.ran()) << "the view closed while the request waited";
    EXPECT_TRUE(watched.expired()) << "the bar went once its handler was done";
    EXPECT_TRUE(gui.requestAccepted(std::make_unique<client::EndActionRequest>()));
    EXPECT_EQ(serverResult(), 0);
}

} // namespace
