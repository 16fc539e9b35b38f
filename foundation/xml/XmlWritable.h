#pragma once

class XmlWriter;

// Whatever can write itself into a document: it appends its elements at the writer's current
// element.
class XmlWritable {
public:
    virtual ~XmlWritable() = default;
    virtual void write(XmlWriter& writer) const = 0;
};
