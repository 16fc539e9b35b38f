/*
 * Builds a screen mode request from given values and converts it to and from XML.
 */
#include "ChangeScreenModeRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

ChangeScreenModeRequest::ChangeScreenModeRequest(uint32_t displayId, uint32_t width, uint32_t height,
                                                 uint32_t depth, bool autoScroll)
    : m_displayId(displayId)
    , m_width(width)
    , m_height(height)
    , m_depth(depth)
    , m_autoScroll(autoScroll)
{
}

void ChangeScreenModeRequest::read(XmlReader& reader)
{
    readFields(reader, m_displayId, m_width, m_height, m_depth, m_autoScroll);
}

void ChangeScreenModeRequest::write(XmlWriter& writer) const
{
    // Keep the members in the same order as in read(); width and height are both "uint32", so a
    // swap would go unnoticed.
    writeFields(writer, m_displayId, m_width, m_height, m_depth, m_autoScroll);
}

} // namespace client
