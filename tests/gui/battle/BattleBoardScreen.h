#pragma once

// For the tests of the battle boards: the client's core with the tool bar in its game window (see
// ToolBarScreen), a board held as the start handler holds it, and the views of a battle as the
// server writes them.

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryType.h"
#include "gui/app/GuiMapServices.h"
#include "gui/battle/BattleBoard.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/BattleUnitChooser.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "tests/client/views/ViewTestSupport.h"
#include "tests/gui/tools/ToolBarScreen.h"

#include <string>
#include <vector>

namespace test {

constexpr uint32_t SITE = 30;

inline std::string stack(uint32_t unit, uint32_t type, uint32_t nation, uint32_t size)
{
    return "<Unit><UnitId>" + std::to_string(unit) + "</UnitId><UnitType>" + std::to_string(type) + "</UnitType><NationId>"
        + std::to_string(nation) + "</NationId><uint32>" + std::to_string(size) + "</uint32></Unit>";
}

inline std::string siteOf(uint32_t site)
{
    return "<TerritoryId>" + std::to_string(site) + "</TerritoryId>";
}

const std::string FLAGS = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";

// The end of a request for one unit of the stack at the site.
inline std::string requestEnd(uint32_t id, uint32_t unit)
{
    return "<Id>" + std::to_string(id) + "</Id>" + siteOf(SITE) + "<UnitId>" + std::to_string(unit)
        + "</UnitId><uint32>1</uint32></Zel>";
}

// The end of a request with the site only.
inline std::string siteRequestEnd(uint32_t id)
{
    return "<Id>" + std::to_string(id) + "</Id>" + siteOf(SITE) + "</Zel>";
}

inline std::vector<uint32_t> counts(BattleUnitChooser& chooser)
{
    std::vector<uint32_t> shown;
    for (auto rows = chooser.iterator(); rows.hasNext();)
        shown.push_back(rows.next()->getCount());
    return shown;
}

inline BattleUnit* rowOf(BattleUnitChooser& chooser, size_t index)
{
    auto rows = chooser.iterator();
    BattleUnit* row = rows.next();
    for (size_t i = 0; i < index; ++i)
        row = rows.next();
    return row;
}

// A response as the server writes it, with its reason and the fields after the flag.
inline std::string answer(uint32_t id, bool accepted, uint32_t reason = 1, const std::string& body = "")
{
    return DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + std::to_string(id) + "</Id><ReasonId>"
        + std::to_string(reason) + "</ReasonId><boolean>" + (accepted ? "1" : "0") + "</boolean>" + body + "</Zel>";
}

// The answer to GetBattleStateRequest: the phase and whether a retreat is to be chosen.
inline std::string battleState(uint32_t phase, bool retreat, bool accepted = true)
{
    return answer(66, accepted, 1,
                  "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><boolean>" + (retreat ? "1" : "0")
                      + "</boolean>");
}

// One request the scripted server takes, the document it answers with, and the views it sends
// after the answer.
struct Exchange {
    std::string documentEnd;
    std::string answer;
    std::vector<std::string> views = {};
};

inline int serveExchanges(PortServer& port, const std::vector<Exchange>& exchanges)
{
    std::vector<ScriptedExchange> script;
    for (const Exchange& exchange : exchanges)
        script.push_back({exchange.documentEnd, {}, exchange.answer, exchange.views});
    return serveScript(port, script);
}

class BattleBoardScreen : public ToolBarScreen {
protected:
    void serveScript(std::vector<Exchange> exchanges)
    {
        server = std::make_unique<ServerScript>("Zel-Server", [exchanges = std::move(exchanges)](PortServer& port) {
            return serveExchanges(port, exchanges);
        });
        ASSERT_TRUE(server->claimed());
    }
    ~BattleBoardScreen() override { delete board; }
    // What the Refresh does to the held board.
    void refresh()
    {
        board->setVisible(true);
        board->reattach();
        settle();
    }
    static void press(BattleUnitChooser& chooser, size_t index)
    {
        rowOf(chooser, index)->getPictureButton()->gadgetUp(ButtonState(), Location());
    }
    // What the map posts for a click on the territory.
    void clickTerritory(GuiInterface& gui, uint32_t territory)
    {
        const GuiMapServices services(gui);
        GameSpace space(services, TerritoryId(territory), TerritoryType::LAND, NationId::GERMANY, 2, false, false);
        const Location at;
        const GameSpaceChosenMessage click(&space, &at);
        Messenger::instance().post(map.get(), click);
    }
    // The text the field of that caption shows in the dump.
    std::string fieldValue(const std::string& caption) const
    {
        const std::string shown = dump();
        const size_t label = shown.find("text=\"" + caption + "\"");
        if (label == std::string::npos)
            return "(no field " + caption + ")";
        const size_t text = shown.find("text=\"", shown.find('\n', label)) + 6;
        return shown.substr(text, shown.find('"', text) - text);
    }
    // Clicks, through the program's input, the picture of the first row showing the count in the
    // window of that title.
    void clickRow(const std::string& title, uint32_t count)
    {
        const std::string shown = dump();
        const size_t window = shown.find("window \"" + title + "\"");
        ASSERT_NE(window, std::string::npos);
        const size_t countLine = shown.find("readonly text=\"" + std::to_string(count) + "\"", window);
        ASSERT_NE(countLine, std::string::npos);
        const size_t pictureLine = shown.rfind("gadget button.gadget", shown.rfind('\n', countLine));
        const auto frame = boxOfLine(shown.substr(window, shown.find('\n', window) - window));
        const auto picture = boxOfLine(shown.substr(pictureLine, shown.find('\n', pictureLine) - pictureLine));
        ASSERT_TRUE(frame && picture);
        const int x = frame->left + picture->left + picture->width / 2;
        const int y = frame->top + picture->top + picture->height / 2;
        for (const auto kind : {display::RawEvent::Kind::Move, display::RawEvent::Kind::ButtonDown,
                 display::RawEvent::Kind::ButtonUp}) {
            input::inject({kind, x, y, 1});
            pump();
        }
    }
    // A few passes of the program's wait loop, where windows take their input and views arrive.
    void pump()
    {
        for (int pass = 0; pass < 5; ++pass)
            core.process.wait();
    }
    // Ends the core and the server: its code. The board goes first.
    int endServer()
    {
        delete board;
        board = nullptr;
        return serverResult();
    }

    BattleBoard* board = nullptr;
};

} // namespace test
