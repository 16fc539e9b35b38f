#pragma once

// A game against the built Zel-Server (RealServerGame.h) in which a driver acts as the user from
// inside the client's wait, for the commands that run requesters and dialogs of their own.

#include "tests/support/GuiDriver.h"
#include "tests/support/RealServerGame.h"

namespace test {

class RealServerSession : public RealServerGame {
protected:
    // The watchdog ends the test program after that many seconds.
    explicit RealServerSession(int patience = 120)
        : RealServerGame(patience)
    {
    }

    GuiDriver driver{core.process};
};

} // namespace test
