/*
 * The common base of the battle windows, with the helpers their boards and columns are built from.
 * The constructor sets up the window and an empty root layout, which a derived board then fills
 * through the static layout, field and button makers. Views arrive at virtual operations that do
 * nothing here, so a board overrides just those of its own kind of battle. Requests go out through
 * sendExplained, which may outlive the board that called it and therefore works without one.
 */
#include "gui/battle/BattleBoard.h"

#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/ReasonId.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "client/requests/GameMasterRequest.h"
#include "gui/render/CursorSet.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"

#include <utility>

namespace {

constexpr uint32_t TEXT_MORE_CASUALTIES = 50;
constexpr uint32_t TEXT_FEWER_CASUALTIES = 51;
// Caption of the phase field; the next entry gives the field its width.
constexpr uint32_t TEXT_PHASE = 83;
constexpr uint32_t TEXT_PHASE_REMOVE_CASUALTIES = 87;
constexpr int FIELD_FONT = 10;

} // namespace

// The interface and its game screen must both exist: the screen goes to the base class and is
// dereferenced for the root layout.
BattleBoard::BattleBoard(GuiServices* gui, const TerritoryId& territoryId)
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
    // The window deletes itself on closing, so a board must be created with new, never on the
    // stack or inside another object.
    setCloseAction(DELETE_ON_CLOSE);
}

BattleBoard::~BattleBoard() = default;

// Empty rather than pure, so a view for another kind of battle can be passed to any board without
// a check of its type.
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

// Looks the phase's value up in a small table of catalog numbers. Value 7 gives entry 85, while 8,
// 6, 10 and 4 share entry 87; value 1 is not listed, so the number stays 0 and entry 0 is
// returned.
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

// Static on purpose: the request can lead to the board being closed and freed, so only the
// interface passed in is used afterwards, and no member.
void BattleBoard::sendExplained(GuiServices* gui, std::unique_ptr<client::GameMasterRequest> request)
{
    ReasonId reason;
    if (gui->requestAccepted(std::move(request), reason))
        return;
    uint32_t text = 0;
    // The notice tells what to do, the reverse of the fault: too few casualties asks for more, too
    // many for fewer. Refusals for other reasons pass silently.
    if (reason == ReasonId::TOO_FEW_CASUALTIES)
        text = TEXT_MORE_CASUALTIES;
    else if (reason == ReasonId::TOO_MANY_CASUALTIES)
        text = TEXT_FEWER_CASUALTIES;
    else
        return;
    // The inner block ends the Catalog's life before the notice is shown; the text survives as a
    // copy in the string.
    std::string notice;
    {
        Catalog catalog;
        notice = catalog.getString(text);
    }
    gui->showNotice(notice);
}

std::shared_ptr<ReActionLayout> BattleBoard::createStatusLayout()
{
    auto status = ReActionLayout::create();
    status->setOrientation(ReActionLayout::VERTICAL);
    status->setHorizontalAlignment(ReActionLayout::CENTRE);
    status->setVerticalAlignment(ReActionLayout::CENTRE);
    status->setSpaceInner(true);
    return status;
}

std::shared_ptr<ReActionField> BattleBoard::addNumberField(ReActionLayout& layout, const std::string& caption)
{
    auto field = ReActionField::create(caption);
    field->setInteger(0L);
    layout.add(field);
    // Weight 0 keeps the field from taking a share of spare height. It is set for a child of the
    // layout, so it comes after add.
    layout.setChildWeightedHeight(field, 0);
    return field;
}

std::shared_ptr<ReActionButton> BattleBoard::addButton(ReActionLayout& layout, const std::string& text,
                                                       ActionListener* listener)
{
    auto button = ReActionButton::create(text);
    button->setActionListener(listener);
    layout.add(button);
    layout.setChildNominalSize(button, true);
    layout.setChildWeightedHeight(button, 0);
    return button;
}

std::shared_ptr<ReActionLayout> BattleBoard::createGroup(const std::string& caption, bool vertical)
{
    auto group = ReActionLayout::create();
    // A group that is not vertical keeps the orientation a new layout starts with.
    if (vertical)
        group->setOrientation(ReActionLayout::VERTICAL);
    group->setLabel(caption, ReActionLayout::GROUP_FRAME);
    group->setSpaceInner(true);
    return group;
}

std::shared_ptr<ReActionField> BattleBoard::createPhaseField(GuiServices* gui)
{
    Catalog catalog;
    auto field = ReActionField::create(catalog.getString(TEXT_PHASE), *gui->getFont(FIELD_FONT));
    // Entry 87 is also what getPhaseName returns for phases 8, 6, 10 and 4, so the width and the
    // shown names come from the same catalog.
    field->setDomainString(catalog.getString(TEXT_PHASE_REMOVE_CASUALTIES));
    return field;
}
