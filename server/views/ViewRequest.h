#pragma once

#include "foundation/xml/XmlWritable.h"

#include <memory>

class ByteBuffer;

// What the server tells players unasked. Every kind writes the envelope ("Type", then its "Id")
// and its body; writing never changes the view, so one object serves every addressee.
class ViewRequest : public XmlWritable {
public:
    // Appends "Type" with the text "ViewRequest"; every kind calls it first.
    void write(XmlWriter& writer) const override = 0;
};

// The view's document: the declaration, then the root "Zel" holding the view. Throws
// std::bad_alloc.
std::unique_ptr<ByteBuffer> formatViewRequest(const ViewRequest& view);
