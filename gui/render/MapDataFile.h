#pragma once

#include "gui/toolkit/Box.h"
#include "gui/toolkit/Point2D.h"

#include <functional>
#include <string>

class XmlReader;

// The common form of the map data files: a root "Zel" holding entries of one kind, values as
// elements in a fixed order, nothing else.
class MapDataFile {
public:
    // Reads the file and calls readEntry once per child of the root, the reader before that
    // child. Whatever fails (no file, bad XML, an element missing, out of order or left over, a
    // number that does not convert, memory) becomes data_error with the path; entries read
    // before the failure stay where readEntry put them.
    static void read(const std::string& path, const std::function<void(XmlReader&)>& readEntry);

    // Two "double": x, then y.
    static Point2D readPoint(XmlReader& reader);
    // "Box" holding four "double": left, top, right, bottom.
    static Box readBox(XmlReader& reader);
    // Enters the list element of this name and calls readItem once per child.
    static void readList(XmlReader& reader, const char* name, const std::function<void()>& readItem);
};
