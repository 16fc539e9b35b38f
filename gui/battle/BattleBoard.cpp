#include "gui/battle/BattleBoard.h"

#include "foundation/ids/BattlePhase.h"
#include "foundation/texts/Catalog.h"
#include "gui/app/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/render/CursorSet.h"
#include "gui/toolkit/ReActionLayout.h"

#include <utility>

BattleBoard::BattleBoard(GuiInterface* gui, const TerritoryId& territoryId)
    : ReActionWindow(gui->getGameScreen(), false)
    , m_gui(gui)
    , m_territoryId(territoryId)
{
    auto root = ReActionRootLayout::create(*gui->getGameScreen());
    root->setOrientation(ReActionLayout::HORIZONTAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::CENTRE);
    setRootLayout(root);
    setDefaultCursor(gui->getCursor(CursorSet::Select));
    setPosition(CENTER_SCREEN);
    setCloseAction(DELETE_ON_CLOSE);
}

BattleBoard::~BattleBoard() = default;

void BattleBoard::startLandBattle(const client::StartLandBattleRequest&) {}
void BattleBoard::startRaidBattle(const client::StartRaidBattleRequest&) {}
void BattleBoard::startSeaBattle(const client::StartSeaBattleRequest&) {}
void BattleBoard::updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest&) {}
void BattleBoard::updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest&) {}
void BattleBoard::updateLandBattle(const client::UpdateLandBattleRequest&) {}
void BattleBoard::updateRaidBattle(const client::UpdateRaidBattleRequest&) {}
void BattleBoard::updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest&) {}
void BattleBoard::updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest&) {}
void BattleBoard::updateSeaBattle(const client::UpdateSeaBattleRequest&) {}

std::string BattleBoard::getPhaseName(const BattlePhase& phase)
{
    // First match wins; a phase not listed has the catalog's empty entry.
    static constexpr std::pair<uint32_t, uint32_t> NAMES[] = {
        {2, 84}, {7, 85}, {9, 86}, {5, 110}, {8, 87}, {6, 87}, {10, 87}, {4, 87},
        {14, 88}, {11, 105}, {12, 106}, {13, 107},
    };
    uint32_t text = 0;
    for (const auto& [value, catalogText] : NAMES)
        if (phase.value() == value) {
            text = catalogText;
            break;
        }
    Catalog catalog;
    return catalog.getString(text);
}
