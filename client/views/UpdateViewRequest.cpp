/*
 * Carries a scroll position and a change of scale to and from XML; the three numbers have no names
 * here, so read and write must keep one order.
 */
#include "UpdateViewRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

UpdateViewRequest::UpdateViewRequest(int32_t scrollX, int32_t scrollY, int32_t zoomChange)
    : m_scrollX(scrollX)
    , m_scrollY(scrollY)
    , m_zoomChange(zoomChange)
{
}

void UpdateViewRequest::read(XmlReader& reader)
{
    readFields(reader, m_scrollX, m_scrollY, m_zoomChange);
}

void UpdateViewRequest::write(XmlWriter& writer) const
{
    writeFields(writer, m_scrollX, m_scrollY, m_zoomChange);
}

} // namespace client
