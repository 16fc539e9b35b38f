#pragma once

#include "foundation/ids/TerritoryId.h"

#include <vector>

class XmlReader;

namespace client {

// The territories a move passes, the one it started from first.
class MovePath {
public:
    const TerritoryId& getPath(size_t index) const { return m_path[index]; }
    size_t getPathLength() const { return m_path.size(); }

protected:
    // The required "PathList".
    void readPath(XmlReader& reader);

private:
    std::vector<TerritoryId> m_path;
};

} // namespace client
