/*
 * Writes the common response part first, then the stacks of one battle side in the order they were
 * added.
 */
#include "server/requests/BattleSideResponse.h"

#include "foundation/xml/XmlFields.h"

BattleSideResponse::Unit::Unit(const UnitId& unit, const UnitType& type, uint32_t count, const NationId& owner)
    : m_unit(unit)
    , m_type(type)
    , m_count(count)
    , m_owner(owner)
{
}

void BattleSideResponse::Unit::write(XmlWriter& writer) const
{
    writeFields(writer, m_unit, m_type, m_count, m_owner);
}

// The name is held as a view, so its characters must outlive the response, as a string literal's
// do.
BattleSideResponse::BattleSideResponse(const GameMasterResponseId& id, std::string_view listName)
    : GameMasterResponse(id)
    , m_listName(listName)
{
}

void BattleSideResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeList(writer, m_listName, m_units);
}
