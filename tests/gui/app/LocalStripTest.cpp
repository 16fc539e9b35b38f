// The local strip of a client connected to the built server: what its items show after the
// views of a battle, read from the menus of the game window.
#include "client/views/ViewRequestDispatcher.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/menus/Menu.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/RealServerSession.h"
#include "tests/gui/app/RecordingGameParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr uint32_t OPEN_VIEW = 128;

class LocalStripTest : public test::RealServerSession {
protected:
    void send(uint32_t id, const std::string& body = "")
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)),
                                     client::ViewRequestDispatcher::Origin::SERVER);
    }
    // The items of the game window's menus by name: whether each is enabled.
    std::map<std::string, bool> items() const
    {
        uintptr_t window = 0;
        ui::getAttr(ui::WINDOW_Window, core.gui->getGameWindow()->getObject(), &window);
        std::map<std::string, bool> enabled;
        for (ui::Menu* menu = ui::windowMenuStrip(reinterpret_cast<ui::Window*>(window)); menu; menu = menu->NextMenu)
            for (ui::MenuItem* item = menu->FirstItem; item; item = item->NextItem)
                if (item->Label)
                    enabled[item->Label] = (item->Flags & ui::ITEMENABLED) != 0;
        return enabled;
    }
    bool logged(const std::string& call) const
    {
        return std::find(parts->log.begin(), parts->log.end(), call) != parts->log.end();
    }

    std::shared_ptr<test::RecordingGameParts> parts = std::make_shared<test::RecordingGameParts>();
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

} // namespace

// A stop whose view cannot be read still ends the battle: the board goes, the window drops the
// battle tool and saving is offered again.
TEST_F(LocalStripTest, ABrokenBattleStopStillOffersSavingAgain)
{
    connect(parts);
    dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
    send(OPEN_VIEW);
    const auto atPeace = items();
    ASSERT_TRUE(atPeace.at("Save"));
    ASSERT_TRUE(atPeace.at("Save As..."));
    const struct {
        uint32_t start;
        uint32_t stop;
        const char* kind;
    } rows[] = {{75, 47, "Land"}, {123, 52, "Sea"}, {143, 61, "Raid"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        send(row.start);
        EXPECT_FALSE(items().at("Save"));
        EXPECT_FALSE(items().at("Save As..."));
        parts->log.clear();
        EXPECT_ANY_THROW(send(row.stop, "<TerritoryId>land</TerritoryId>"));
        EXPECT_TRUE(logged("window.stop" + std::string(row.kind) + "Battle")) << ::testing::PrintToString(parts->log);
        EXPECT_EQ(items(), atPeace);
    }
}
