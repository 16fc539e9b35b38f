/*
 * Fills in the connect answer's version numbers and writes its five own fields after the common
 * head.
 */
#include "server/requests/ConnectResponse.h"

#include "foundation/xml/XmlFields.h"

void ConnectResponse::setRelease(uint32_t major, uint32_t minor)
{
    m_releaseMajor = major;
    m_releaseMinor = minor;
}

void ConnectResponse::setVersion(uint32_t major, uint32_t minor)
{
    m_versionMajor = major;
    m_versionMinor = minor;
}

void ConnectResponse::write(XmlWriter& writer) const
{
    // The base part must go first, because a response's body follows its id, reason and flag.
    GameMasterResponse::write(writer);
    writeFields(writer, m_releaseMajor, m_releaseMinor, m_versionMajor, m_versionMinor, m_address);
}
