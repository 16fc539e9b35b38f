// The move control in the program's game window over TCP: the phase ends while a state's own
// handler waits on the connection.

#include "MoveControlScreen.h"

#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowView.h"
#include "gui/map/EndMoveMessage.h"
#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/TcpServerScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t CLOSE_VIEW = 27;
constexpr uint32_t START_COMBAT_MOVEMENT = 126;
constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t M = 900;

std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The server's half: the handshake, the view and the phase; then CloseViewRequest just before
// the answer to the first request (50: the stack may move), an accepted begin of the move, and
// refusals for whatever follows, each request noted in the record.
int closeViewWhileAsked(test::TcpPeer& peer, const std::string& record)
{
    if (peer.receiveFrame() != documents::CONNECT_REQUEST || !peer.send(test::frame(documents::connectResponse(3))))
        return 1;
    if (!peer.send(test::frame(documents::view(OPEN_VIEW, test::moveControlViewBody())))
        || !peer.send(test::frame(documents::view(START_COMBAT_MOVEMENT, "<uint32>30</uint32><uint32>6</uint32>"))))
        return 2;
    for (int step = 0;; ++step) {
        const auto document = peer.receiveFrame();
        if (!document)
            return 0;
        std::ofstream(record, std::ios::app) << test::requestOf(*document) << '\n';
        if (step == 0 && !peer.send(test::frame(documents::view(CLOSE_VIEW))))
            return 3;
        const test::Answer answer = step == 0 ? test::moveable(true, true)
            : step == 1                     ? test::begun(true, M)
                                            : test::answer(0, false);
        if (!peer.send(test::frame(answer.response)))
            return 4;
    }
}

class MoveControlTcpTest : public ::testing::Test {
protected:
    GameWindow& window() { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()); }

    Watchdog watchdog{40};
    TemporaryDirectory directory;
    test::GuiCore core;
    test::GuiDriver driver{core.process};
};

} // namespace

// The request that follows the answer hands over the closing view first: the controller is
// retired, and it, the map and the bar are freed only after the handler; nothing is sent after
// that request, and nothing is read through what was freed.
TEST_F(MoveControlTcpTest, TheViewClosedDuringAStatesRequestEndsTheMoveControlSafely)
{
    const std::string record = directory.path() + "/requests";
    test::TcpServerScript server([record](test::TcpPeer& peer) { return closeViewWhileAsked(peer, record); });
    core.start().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    driver.click("Remote Connection", "Connect");
    ASSERT_TRUE(core.gui->connectRemote());
    for (int pass = 0; pass < 200 && !(window().getView() && window().getView()->getMoveController()); ++pass)
        core.process.wait();
    GameWindowView* view = window().getView();
    ASSERT_TRUE(view && view->getMoveController()) << "the view and the phase came";
    GameMap* map = view->getGameMap();
    ToolBar* bar = view->getToolBar();

    const MobilizedMarkerChosenMessage click(&map->findMarker(UnitId(test::U)));
    Messenger::instance().post(map, click);
    EXPECT_EQ(window().getView(), nullptr) << "closed during the request";
    const EndMoveMessage end;
    Messenger::instance().post(bar, end);
    Messenger::instance().post(map, end);
    core.process.wait();

    EXPECT_EQ(linesOf(record), (std::vector<std::string>{"50 <UnitId>600</UnitId>", "1 <UnitId>600</UnitId>"}));
    core.gui.reset();
    EXPECT_EQ(server.result(), 0);
}
