#include "server/core/RefereeTurn.h"

#include "foundation/bad_id.h"
#include "server/core/GameSession.h"
#include "server/rules/Referee.h"

#include <typeinfo>

RefereeTurn::RefereeTurn(GameSession& session)
    : m_referee(std::make_unique<Referee>(session.getDice(), session.getGameModel(), session.getGuiBridge()))
{
}

RefereeTurn::~RefereeTurn() = default;

void RefereeTurn::start(const ActionId& action)
{
    if (action < ActionId::RESEARCH || action > ActionId::COLLECT_INCOME)
        throw bad_id(ActionId::NAME);
    m_action = action;
}

const ActionId& RefereeTurn::currentAction() const
{
    if (!m_action)
        throw std::bad_cast();
    return *m_action;
}
