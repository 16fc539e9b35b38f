/*
 * Reads map data files through one XmlReader that moves forward as values are taken: read opens
 * the root and calls back once per child, and the callbacks use the other helpers to take values
 * in file order.
 */
#include "gui/render/MapDataFile.h"

#include "foundation/system/SystemFile.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/xml_read_error.h"
#include "gui/render/data_error.h"

void MapDataFile::read(const std::string& path, const std::function<void(XmlReader&)>& readEntry)
{
    try {
        const std::unique_ptr<XmlElement> root = XmlParser::parse(SystemFile(path));
        XmlReader reader(*root);
        reader.enter("Zel");
        const size_t entries = reader.countChildren();
        // The count is fixed beforehand, so each call has to take exactly one child.
        for (size_t i = 0; i < entries; ++i)
            readEntry(reader);
        // An element that no entry took would otherwise be dropped without a word.
        if (reader.hasNext())
            throw xml_read_error();
    } catch (...) {
        // Replaces whatever was thrown, from the callback too, so callers handle one type but lose
        // the original cause.
        throw data_error(path);
    }
}

Point2D MapDataFile::readPoint(XmlReader& reader)
{
    Point2D p;
    reader.read(p.x);
    reader.read(p.y);
    return p;
}

Box MapDataFile::readBox(XmlReader& reader)
{
    reader.enter("Box");
    Box box;
    reader.read(box.left);
    reader.read(box.top);
    reader.read(box.right);
    reader.read(box.bottom);
    return box;
}

void MapDataFile::readList(XmlReader& reader, const char* name, const std::function<void()>& readItem)
{
    reader.enter(name);
    const size_t items = reader.countChildren();
    // readItem gets no reader and has to capture this one; an empty list never calls it.
    for (size_t i = 0; i < items; ++i)
        readItem();
}
