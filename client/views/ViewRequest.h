#pragma once

#include "foundation/xml/XmlReadable.h"
#include "foundation/xml/XmlWritable.h"

#include <memory>
#include <string_view>

class XmlElement;

namespace client {

class ViewRequestId;

// What the server tells a player unasked: one record per view kind. The connection reads the
// document's "Type" and "Id"; the kind reads the rest.
class ViewRequest : public XmlReadable, public XmlWritable {
public:
    static constexpr std::string_view TYPE = "ViewRequest";

    // Takes the body from the reader, which stands on the first element after "Id": each field
    // from the next element, in order. xml_read_error at a missing or misnamed element,
    // boost::bad_lexical_cast at a text that is no value of the field's type.
    void read(XmlReader& reader) override = 0;
    // Appends the body (not "Type" and "Id") in the form read takes; most kinds append nothing.
    void write(XmlWriter& writer) const override = 0;
    // The kind's number.
    virtual const ViewRequestId& getId() const = 0;
    // Whether a document that ends after "Id" still owes the body: for most kinds the defaults
    // stand in for it, for one that only says something through its fields they would tell
    // nothing true.
    virtual bool isBodyRequired() const { return false; }

    // The tree of the whole document: "Zel" holding "Type", "Id" and the body, as parsing the
    // server's document of this view would give it. Failures of write pass on.
    std::unique_ptr<XmlElement> document() const;
};

} // namespace client
