// About while connected to the built server: the server's release and version are its own.

#include "gui/app/AboutCommand.h"
#include "tests/gui/dialogs/DialogCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class AboutServerTest : public test::DialogCore {
protected:
    AboutServerTest() { ::setenv("ZEL_TCP_PORT", "0", 1); }
    ~AboutServerTest() override
    {
        // The client started the server: it quits it on the way out.
        core.gui.reset();
        ::unsetenv("ZEL_TCP_PORT");
    }
    // The real server starts first, on a loaded machine.
    Watchdog longer{60};
};

TEST_F(AboutServerTest, ConnectedToOurServerItShowsTheServersReleaseAndVersion)
{
    start().setUpMode(GuiInterface::SINGLE_PLAYER);
    ASSERT_TRUE(core.gui->isConnected()) << "the real server started";
    AboutCommand().execute(*core.gui);
    const std::string shown = dump();
    for (const char* line : {"Server Release: 3.4", "Server Version: 7.15", "Client Release: 3.4"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
}

} // namespace
