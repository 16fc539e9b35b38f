#include "GetUnitCostResponse.h"

namespace robot {

// ... <boolean/> accepted <uint32/> cost
void GetUnitCostResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    reader.read(m_cost);
}

} // namespace robot
