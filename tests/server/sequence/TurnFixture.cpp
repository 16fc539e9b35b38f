/*
 * Sets up the started standard game that the turn tests share and gives them short ways to post
 * actions and read the views sent. Actions go to the fixture's own referee, while the views of any
 * referee on the same bridge end up with the one recording player.
 */
#include "tests/server/sequence/TurnFixture.h"

#include "server/model/StandardGameData.h"

#include <map>

std::string viewBody(const std::string& document)
{
    // The empty document is the envelope alone. The body starts where its closing tag would stand
    // and is as long as the document exceeds it: 10 characters for "<Id>1</Id>". The document must
    // have this same envelope.
    const std::string head = viewDocument("");
    const std::string tail = "</Zel>";
    return document.substr(head.size() - tail.size(), document.size() - head.size());
}

std::string viewName(const std::string& document)
{
    static const std::map<std::string, std::string> NAMES = {
        {"1", "Refresh"},          {"24", "StopPurchasing"}, {"25", "UpdateTurn"},
        {"73", "StartPurchasing"}, {"74", "UpdatePurchased"}, {"136", "StartResearch"},
        {"137", "UpdateResearch"}, {"138", "StopResearch"},  {"140", "UpdateNation"},
        {"30", "StopCombatMovement"}, {"39", "RemoveUnitMove"}, {"103", "UpdateUnit"}, {"118", "AddCombatMove"},
        {"125", "UpdateCombatMove"}, {"126", "StartCombatMovement"}, {"127", "UpdateCombatMovement"},
        {"71", "AddUnit"},         {"81", "UpdateDeployed"},  {"83", "StartDeployment"},
        {"86", "UpdateDeployable"}, {"106", "StopDeployment"}, {"129", "UpdateTerritory"},
        {"31", "StartNonCombatMovement"}, {"32", "StopNonCombatMovement"}, {"37", "StopCombat"},
        {"105", "RemoveUnit"},     {"144", "StartCombat"},    {"145", "UpdateCombat"}};
    const std::string body = viewBody(document);
    // Skips the 4 characters of "<Id>": in "<Id>136</Id>" the closing tag is at 7, and 7 - 4 gives
    // the 3 digits. An id not in the table comes back as "view " and its number.
    const std::string id = body.substr(4, body.find("</Id>") - 4);
    auto name = NAMES.find(id);
    return name == NAMES.end() ? "view " + id : name->second;
}

TurnTest::TurnTest()
{
    // The member initializers have already connected the player and built the referee over the
    // still empty model. The referee is left unstarted, so each test picks its phase.
    model.newGame(StandardGameData());
    server.openSession();
    server.join(player);
    server.startSession();
}

void TurnTest::setTreasury(uint32_t treasury)
{
    // Emptied first, so that depositing the largest uint32_t value cannot overflow on top of the
    // old sum.
    current()->withdraw(current()->treasury());
    current()->deposit(treasury);
}

std::vector<std::string> TurnTest::bodies()
{
    std::vector<std::string> views;
    // Taking empties the record that names() reads too, so a view shows up in just one of the two.
    for (const std::string& document : player->take())
        views.push_back(viewBody(document));
    return views;
}

std::vector<std::string> TurnTest::names()
{
    std::vector<std::string> views;
    for (const std::string& document : player->take())
        views.push_back(viewName(document));
    return views;
}

EndActionResponse TurnTest::endAction()
{
    EndActionResponse response;
    referee.endAction(*player, EndActionRequest(), response);
    return response;
}

SetInvestmentResponse TurnTest::setInvestment(uint32_t dice)
{
    SetInvestmentResponse response;
    referee.setInvestment(*player, SetInvestmentRequest(dice), response);
    return response;
}

BuyUnitResponse TurnTest::buyUnit(const UnitType& type, uint32_t count)
{
    BuyUnitResponse response;
    referee.buyUnit(*player, BuyUnitRequest(type, count), response);
    return response;
}

SellUnitResponse TurnTest::sellUnit(const UnitType& type, uint32_t count)
{
    SellUnitResponse response;
    referee.sellUnit(*player, SellUnitRequest(type, count), response);
    return response;
}

SaveGameResponse TurnTest::saveGame(const std::string& path, bool overwrite)
{
    SaveGameResponse response;
    referee.saveGame(*player, SaveGameRequest(path, overwrite), response);
    return response;
}
