#pragma once

// Response documents as the server writes them, read the way the robot's port reads them: the
// envelope first, then the robot's response table.

#include "client/requests/GameMasterResponse.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "robot/link/GameMasterResponseFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

inline const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

inline std::string responseText(const std::string& id, const std::string& afterId)
{
    return DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + id + "</Id>" + afterId + "</Zel>";
}

inline std::unique_ptr<ByteBuffer> bufferOf(const std::string& text)
{
    auto buffer = std::make_unique<ByteBuffer>(static_cast<uint32_t>(text.size()));
    buffer->put(text);
    buffer->flip();
    return buffer;
}

inline std::string textOf(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
}

class ResponseDocument {
public:
    // Parses the document and reads it through the table; what the table throws passes out.
    std::unique_ptr<client::GameMasterResponse> read(const std::string& text)
    {
        m_root = XmlParser::parse(*bufferOf(text));
        XmlReader reader(*m_root);
        reader.enter("Zel");
        std::string type;
        reader.read("Type", type);
        client::GameMasterResponseId number;
        reader.read(number);
        return m_factory.create(number, reader);
    }
    std::unique_ptr<client::GameMasterResponse> create(const std::string& id, const std::string& afterId)
    {
        return read(responseText(id, afterId));
    }

    // The same, as the kind expected; null (and a failure) when another kind was made.
    template <typename Response>
    std::unique_ptr<Response> readAs(const std::string& text)
    {
        auto response = read(text);
        if (!dynamic_cast<Response*>(response.get())) {
            ADD_FAILURE() << "another kind for " << text;
            return nullptr;
        }
        return std::unique_ptr<Response>(static_cast<Response*>(response.release()));
    }
    template <typename Response>
    std::unique_ptr<Response> createAs(const std::string& id, const std::string& afterId)
    {
        return readAs<Response>(responseText(id, afterId));
    }

private:
    robot::GameMasterResponseFactory m_factory;
    std::unique_ptr<XmlElement> m_root;
};

} // namespace test
