// The XML parser, formatter and reader over any bytes. A document that parses, formatted and
// parsed again, gives the same tree and formats to the same bytes; a reader walks the whole tree
// in document order by its names.

#include "fuzz/FuzzSupport.h"

#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlReader.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <vector>

namespace {

void preorder(const XmlElement& element, std::vector<const XmlElement*>& order)
{
    order.push_back(&element);
    for (const XmlElement* child : element.children())
        preorder(*child, order);
}

// Every element is entered by its own name in document order; each text is tried as a number.
void walk(const XmlElement& root)
{
    std::vector<const XmlElement*> order;
    preorder(root, order);
    XmlReader reader(root);
    for (const XmlElement* element : order) {
        fuzz::require(reader.hasNext(), "the reader reaches every element");
        fuzz::require(!reader.tryEnter(element->name() + "\x01"), "another name is not entered");
        uint32_t number = 0;
        try {
            reader.read(element->name(), number);
        } catch (const boost::bad_lexical_cast&) {
        }
        fuzz::require(reader.countChildren() == element->countChildren(), "the entered element is current");
    }
    fuzz::require(!reader.hasNext(), "the reader ends with the tree");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    if (!tree)
        return 0;
    const auto formatted = XmlFormatter::format(*tree);
    std::unique_ptr<XmlElement> again;
    try {
        again = XmlParser::parse(*formatted);
    } catch (const xml_parse_error&) {
        fuzz::require(false, "a formatted tree parses");
    }
    fuzz::require(fuzz::sameTree(*tree, *again), "a formatted tree parses to the same tree");
    fuzz::require(fuzz::bytesOf(*XmlFormatter::format(*again)) == fuzz::bytesOf(*formatted),
                  "a formatted tree formats to the same bytes again");
    walk(*tree);
    return 0;
}
