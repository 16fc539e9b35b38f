/*
 * Reads four numbers that share one element name, so only their order tells them apart, then the
 * address.
 */
#include "ConnectResponse.h"

namespace client {

void ConnectResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    reader.read(m_releaseMajor);
    reader.read(m_releaseMinor);
    reader.read(m_versionMajor);
    reader.read(m_versionMinor);
    reader.read(m_address);
}

} // namespace client
