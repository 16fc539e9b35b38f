// The notices the client's core shows in their own window on the game screen.

#include "tests/gui/dialogs/DialogCore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NoticeThroughTheCoreTest : public test::DialogCore {};

TEST_F(NoticeThroughTheCoreTest, AShutdownWhileItIsUpEndsItWithoutOk)
{
    start();
    driver.waitFor("window \"Important\"");
    driver.during([this] { send(documents::SHUTDOWN); });
    core.gui->showNotice("Server connection has been lost");
    EXPECT_FALSE(test::hasWindow(dump(), "Important")) << dump();
    EXPECT_TRUE(core.process.isDone()) << "the client ends";
}

} // namespace
