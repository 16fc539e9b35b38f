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

// Writes the document of a tree into one text: the declaration, then the elements in document
// order, without recursion, so deep trees need no deep stack. The text and the stack of open
// elements are kept for the next document of the thread: a response is formatted on the way to
// every answer.
class XmlOutput {
public:
    const std::string& write(const XmlElement& root)
    {
        m_text.assign(XmlFormatter::XML_DECLARATION);
        m_open.clear();
        visit(root);
        while (!m_open.empty()) {
            Open& top = m_open.back();
            if (top.next == top.end) {
                endElement(*top.element);
                m_open.pop_back();
                continue;
            }
            visit(**top.next++);
        }
        return m_text;
    }

    // Lets go of the text of a document far larger than a response.
    void trim()
    {
        if (m_text.capacity() > KEPT)
            std::string().swap(m_text);
    }

private:
    static constexpr size_t KEPT = 1 << 16;

    struct Open {
        const XmlElement* element;
        XmlElement::Children::const_iterator next;
        XmlElement::Children::const_iterator end;
    };

    // Writes the element's start and text; its end comes now or once its children are done.
    void visit(const XmlElement& element)
    {
        m_text += '<';
        m_text += element.name();
        m_text += '>';
        escape(element.text(), [this](std::string_view piece) { m_text += piece; });
        if (element.hasChildren())
            m_open.push_back({&element, element.children().begin(), element.children().end()});
        else
            endElement(element);
    }

    void endElement(const XmlElement& element)
    {
        m_text += "</";
        m_text += element.name();
        m_text += '>';
    }

    std::string m_text;
    std::vector<Open> m_open;
};

} // namespace

std::unique_ptr<ByteBuffer> XmlFormatter::format(const XmlElement& root)
{
    thread_local XmlOutput output;
    const std::string& text = output.write(root);
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    auto buffer = std::make_unique<ByteBuffer>(static_cast<uint32_t>(text.size()));
    buffer->put(text.data(), static_cast<uint32_t>(text.size()));
    output.trim();
    return buffer;
}
