// The Referee's victory checks.

#include "server/rules/Referee.h"

#include "server/model/GameModel.h"

namespace {

constexpr uint32_t CAPITALS_TO_WIN = 2;
constexpr uint32_t INCOME_TO_WIN = 84;

} // namespace

// Lost for victory: taken this turn, or held by a nation off its owner's team.
bool Referee::isCapitalLost(const NationId& nation) const
{
    Territory* territory = capital(nation);
    return territory->isConquered() || !isAlly(territory->owner(), territory->originalOwner());
}

uint32_t Referee::productionWhileHoldingCapital(const NationId& nation) const
{
    return isCapitalLost(nation) ? 0 : m_model.nation(nation)->production();
}

bool Referee::team2CapitalVictory() const
{
    return isCapitalLost(NationId::GERMANY) && isCapitalLost(NationId::JAPAN);
}

bool Referee::team1CapitalVictory() const
{
    uint32_t lost = 0;
    for (const NationId* nation : {&NationId::UNITED_KINGDOM, &NationId::UNITED_STATES, &NationId::SOVIET_UNION})
        if (isCapitalLost(*nation))
            ++lost;
    return lost >= CAPITALS_TO_WIN;
}

bool Referee::team1EconomicVictory() const
{
    // Summed in 64 bits: two large productions never wrap round to a small one.
    return uint64_t{productionWhileHoldingCapital(NationId::GERMANY)} + productionWhileHoldingCapital(NationId::JAPAN)
        >= INCOME_TO_WIN;
}
