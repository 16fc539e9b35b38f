/*
 * Pairs six nation ids with the codes that scripts use for them; the table is filled once, when
 * first asked for.
 */
#include "NationNameTable.h"

namespace robot {

NationNameTable::NationNameTable()
{
    add(NationId::GERMANY, "DE");
    add(NationId::JAPAN, "JP");
    add(NationId::UNITED_KINGDOM, "UK");
    add(NationId::UNITED_STATES, "US");
    add(NationId::SOVIET_UNION, "SU");
    add(NationId::NEUTRAL, "NEUTRAL");
}

const NationNameTable& NationNameTable::instance()
{
    static const NationNameTable table;
    return table;
}

} // namespace robot
