#include "XmlFormatter.h"

#include "foundation/containers/ByteBuffer.h"
#include "XmlElement.h"

#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// Hands the text to the sink in pieces, escaped: "&" and "<" always, ">" behind "]]" (which
// would otherwise end a CDATA section that never began), and a carriage return as a reference,
// because a parser turns a raw one into a line feed. The control characters XML 1.0 forbids
// (below 0x20 except tab, line feed and carriage return) have no written form at all and are
// dropped. Bytes above 127 are ISO-8859-1 characters and go out unchanged.
template <typename Sink>
void escape(std::string_view text, Sink&& sink)
{
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string_view replacement;
        if (c == '&')
            replacement = "&amp;";
        else if (c == '<')
            replacement = "&lt;";
        else if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']')
            replacement = "&gt;";
        else if (c == '\r')
            replacement = "&#13;";
        else if (c >= 0x20 || c == '\t' || c == '\n')
            continue;
        sink(text.substr(plainFrom, i - plainFrom));
        sink(replacement);
        plainFrom = i + 1;
    }
    sink(text.substr(plainFrom));
}

// Walks a tree in document order without recursion, so deep trees need no deep stack.
class XmlFormatterMethod {
public:
    virtual ~XmlFormatterMethod() = default;

    void walk(const XmlElement& root)
    {
        visit(root);
        while (!m_pending.empty()) {
            Pending& top = m_pending.back();
            if (top.next == top.end) {
                endElement(top.parent->name());
                m_pending.pop_back();
                continue;
            }
            visit(**top.next++);
        }
    }

protected:
    virtual void startElement(const std::string& name) = 0;
    virtual void addText(const std::string& text) = 0;
    virtual void endElement(const std::string& name) = 0;

private:
    struct Pending {
        const XmlElement* parent;
        XmlElement::Children::const_iterator next;
        XmlElement::Children::const_iterator end;
    };

    // Writes the element's start and text; its end comes now or once its children are done.
    void visit(const XmlElement& element)
    {
        startElement(element.name());
        addText(element.text());
        if (element.hasChildren())
            m_pending.push_back({&element, element.children().begin(), element.children().end()});
        else
            endElement(element.name());
    }

    std::vector<Pending> m_pending;
};

class XmlCounter : public XmlFormatterMethod {
public:
    size_t count() const noexcept { return m_count; }

protected:
    void startElement(const std::string& name) override { m_count += name.size() + 2; }
    void addText(const std::string& text) override
    {
        escape(text, [this](std::string_view piece) { m_count += piece.size(); });
    }
    void endElement(const std::string& name) override { m_count += name.size() + 3; }

private:
    size_t m_count = 0;
};

class XmlOutput : public XmlFormatterMethod {
public:
    explicit XmlOutput(ByteBuffer& target)
        : m_target(target)
    {
    }

protected:
    void startElement(const std::string& name) override
    {
        m_target.put('<');
        put(name);
        m_target.put('>');
    }
    void addText(const std::string& text) override
    {
        escape(text, [this](std::string_view piece) { put(piece); });
    }
    void endElement(const std::string& name) override
    {
        put("</");
        put(name);
        m_target.put('>');
    }

private:
    void put(std::string_view bytes) { m_target.put(bytes.data(), static_cast<uint32_t>(bytes.size())); }

    ByteBuffer& m_target;
};

} // namespace

std::unique_ptr<ByteBuffer> XmlFormatter::format(const XmlElement& root)
{
    XmlCounter counter;
    counter.walk(root);
    const size_t size = XML_DECLARATION.size() + counter.count();
    if (size > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();

    auto buffer = std::make_unique<ByteBuffer>(static_cast<uint32_t>(size));
    buffer->put(XML_DECLARATION.data(), static_cast<uint32_t>(XML_DECLARATION.size()));
    XmlOutput output(*buffer);
    output.walk(root);
    return buffer;
}
