/*
 * Starts a territory with one owner stored twice; setOwner() later changes m_owner alone.
 */
#include "server/model/Territory.h"

Territory::Territory(const TerritoryId& id, const TerritoryType& type, uint32_t value, Nation* owner,
                     bool capital, bool impassable)
    : m_id(id), m_type(type), m_value(value), m_originalOwner(owner), m_owner(owner),
      m_capital(capital), m_impassable(impassable)
{
}
