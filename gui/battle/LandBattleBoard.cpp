#include "gui/battle/LandBattleBoard.h"

#include "client/requests/BattleRequests.h"
#include "client/requests/GetBattleStateResponse.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "foundation/texts/Catalog.h"
#include "gui/app/GuiInterface.h"
#include "gui/battle/LandBattleAttacker.h"
#include "gui/battle/LandBattleDefender.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

constexpr uint32_t TEXT_MORE_CASUALTIES = 50;
constexpr uint32_t TEXT_FEWER_CASUALTIES = 51;
constexpr uint32_t TEXT_STOP = 53;
constexpr uint32_t TEXT_REMOVE_CASUALTIES = 54;
constexpr uint32_t TEXT_BATTLE = 57;
constexpr uint32_t TEXT_ROUND = 82;
constexpr uint32_t TEXT_PHASE = 83;
constexpr uint32_t TEXT_PHASE_REMOVE_CASUALTIES = 87;
constexpr uint32_t TEXT_REMOVE_WITHDRAWALS = 104;
constexpr uint32_t TEXT_LAND_BATTLE = 114;
constexpr int FIELD_FONT = 10;

} // namespace

LandBattleBoard::LandBattleBoard(GuiInterface* gui, const TerritoryId& territoryId, PublisherKey toolBar,
                                 PublisherKey gameMap)
    : BattleBoard(gui, territoryId)
    , m_toolBarKey(toolBar)
    , m_gameMapKey(gameMap)
{
    Catalog catalog;
    const auto root = getRootLayout();
    auto columns = ReActionLayout::create();
    columns->setOrientation(ReActionLayout::VERTICAL);
    columns->setEvenSize(true);
    m_attacker = LandBattleAttacker::create(gui, this);
    m_defender = LandBattleDefender::create(gui, this);
    columns->add(m_attacker);
    columns->add(m_defender);
    root->add(columns);

    auto frame = ReActionLayout::create();
    frame->setOrientation(ReActionLayout::VERTICAL);
    frame->setLabel(catalog.getString(TEXT_BATTLE), ReActionLayout::GROUP_FRAME);
    frame->setSpaceInner(true);
    auto status = ReActionLayout::create();
    status->setOrientation(ReActionLayout::VERTICAL);
    status->setBevelStyle(ReActionLayout::THIN_FRAME);
    m_roundField = ReActionField::create(catalog.getString(TEXT_ROUND), *gui->getFont(FIELD_FONT));
    m_phaseField = ReActionField::create(catalog.getString(TEXT_PHASE), *gui->getFont(FIELD_FONT));
    m_phaseField->setDomainString(catalog.getString(TEXT_PHASE_REMOVE_CASUALTIES));
    status->add(m_roundField);
    status->add(m_phaseField);
    frame->add(status);
    frame->setChildWeightedHeight(status, 0);
    m_removeCasualtiesButton = addButton(*frame, catalog.getString(TEXT_REMOVE_CASUALTIES), this);
    m_removeCasualtiesButton->setCommand(REMOVE_CASUALTIES);
    m_removeWithdrawalsButton = addButton(*frame, catalog.getString(TEXT_REMOVE_WITHDRAWALS), this);
    m_removeWithdrawalsButton->setCommand(REMOVE_WITHDRAWALS);
    m_stopButton = addButton(*frame, catalog.getString(TEXT_STOP), this);
    m_stopButton->setCommand(STOP);
    root->add(frame);

    Messenger::instance().subscribe(m_toolBarKey, {this, &LandBattleBoard::abortWithdrawal});
    Messenger::instance().subscribe(m_gameMapKey, {this, &LandBattleBoard::gameSpaceChosen});
    setTitle(catalog.getString(TEXT_LAND_BATTLE));
}

LandBattleBoard::~LandBattleBoard()
{
    Messenger::instance().unsubscribe(m_toolBarKey, {this, &LandBattleBoard::abortWithdrawal});
    Messenger::instance().unsubscribe(m_gameMapKey, {this, &LandBattleBoard::gameSpaceChosen});
}

std::shared_ptr<ReActionLayout> LandBattleBoard::createStatusLayout()
{
    auto status = ReActionLayout::create();
    status->setOrientation(ReActionLayout::VERTICAL);
    status->setHorizontalAlignment(ReActionLayout::CENTRE);
    status->setVerticalAlignment(ReActionLayout::CENTRE);
    status->setSpaceInner(true);
    return status;
}

std::shared_ptr<ReActionField> LandBattleBoard::addNumberField(ReActionLayout& layout, const std::string& caption)
{
    auto field = ReActionField::create(caption);
    field->setInteger(0L);
    layout.add(field);
    layout.setChildWeightedHeight(field, 0);
    return field;
}

std::shared_ptr<ReActionButton> LandBattleBoard::addButton(ReActionLayout& layout, const std::string& text,
                                                           ActionListener* listener)
{
    auto button = ReActionButton::create(text);
    button->setActionListener(listener);
    layout.add(button);
    layout.setChildNominalSize(button, true);
    layout.setChildWeightedHeight(button, 0);
    return button;
}

const std::shared_ptr<ReActionButton>& LandBattleBoard::getButton(Command command) const noexcept
{
    switch (command) {
    case REMOVE_CASUALTIES:
        return m_removeCasualtiesButton;
    case REMOVE_WITHDRAWALS:
        return m_removeWithdrawalsButton;
    default:
        return m_stopButton;
    }
}

void LandBattleBoard::startLandBattle(const client::StartLandBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    m_attacker->startLandBattle(view);
    m_defender->startLandBattle(view);
    m_roundField->setInteger(static_cast<long>(view.getRound()));
    m_phaseField->setText(getPhaseName(view.getBattlePhase()));
}

void LandBattleBoard::updateLandBattle(const client::UpdateLandBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    m_roundField->setInteger(static_cast<long>(view.getRound()));
    m_phaseField->setText(getPhaseName(view.getBattlePhase()));
    m_attacker->updateLandBattle(view);
    m_defender->updateLandBattle(view);
}

void LandBattleBoard::updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    if (view.getTerritoryId() == getTerritoryId())
        m_attacker->updateLandBattleAttacker(view);
}

void LandBattleBoard::updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    if (view.getTerritoryId() == getTerritoryId())
        m_defender->updateLandBattleDefender(view);
}

void LandBattleBoard::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<const ReActionButton*>(event.getSource());
    if (!button)
        return;
    switch (button->getCommand()) {
    case REMOVE_CASUALTIES:
        removeCasualties();
        break;
    case REMOVE_WITHDRAWALS:
        removeWithdrawals();
        break;
    case STOP:
        getGuiInterface()->requestAccepted(std::make_unique<client::EndBattleRequest>(getTerritoryId()));
        break;
    default:
        break;
    }
}

void LandBattleBoard::sendExplained(GuiInterface* gui, std::unique_ptr<client::GameMasterRequest> request)
{
    ReasonId reason;
    if (gui->requestAccepted(std::move(request), reason))
        return;
    uint32_t text = 0;
    if (reason == ReasonId::TOO_FEW_CASUALTIES)
        text = TEXT_MORE_CASUALTIES;
    else if (reason == ReasonId::TOO_MANY_CASUALTIES)
        text = TEXT_FEWER_CASUALTIES;
    else
        return;
    std::string notice;
    {
        Catalog catalog;
        notice = catalog.getString(text);
    }
    gui->showNotice(notice);
}

void LandBattleBoard::removeCasualties()
{
    sendExplained(getGuiInterface(), std::make_unique<client::RemoveCasualtiesRequest>(getTerritoryId()));
}

void LandBattleBoard::beginWithdraw()
{
    getGuiInterface()->requestAccepted(std::make_unique<client::BeginWithdrawRequest>(getTerritoryId()));
}

void LandBattleBoard::removeWithdrawals()
{
    const std::weak_ptr<char> life = m_life;
    const auto response =
        getGuiInterface()->doGetBattleStateRequest(std::make_unique<client::GetBattleStateRequest>(getTerritoryId()));
    if (!life.expired() && isOpen() && response && response->isAccepted() && response->isRetreatPending())
        setChoosingRefuge(true);
}

void LandBattleBoard::setChoosingRefuge(bool on)
{
    setWindowOption(on);
    if (on) {
        if (ReActionWindow* gameWindow = getGuiInterface()->getGameWindow())
            gameWindow->activate();
    } else {
        activate();
    }
    m_choosingRefuge = on;
}

void LandBattleBoard::abortWithdrawal(const AbortWithdrawalMessage&, PublisherKey)
{
    setChoosingRefuge(false);
}

void LandBattleBoard::gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey)
{
    if (!m_choosingRefuge || !message.getGameSpace())
        return;
    const TerritoryId refuge = message.getGameSpace()->getTerritoryId();
    const std::weak_ptr<char> life = m_life;
    const bool accepted =
        getGuiInterface()->requestAccepted(std::make_unique<client::RemoveWithdrawalsRequest>(getTerritoryId(), refuge));
    if (accepted && !life.expired() && isOpen())
        setChoosingRefuge(false);
}
