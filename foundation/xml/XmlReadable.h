#pragma once

class XmlReader;

// Whatever can read itself from a document: it takes its elements from the reader in the order
// its writer wrote them.
class XmlReadable {
public:
    virtual ~XmlReadable() = default;
    virtual void read(XmlReader& reader) = 0;
};
