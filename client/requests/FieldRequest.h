#pragma once

#include "client/requests/GameMasterRequest.h"
#include "client/requests/GameMasterRequestId.h"
#include "foundation/xml/XmlWriter.h"

#include <cstdint>
#include <tuple>

namespace client {

// A request kind whose body is a fixed sequence of fields, written after the kind's number in
// the order of their types: an identifier as its own element, a number, flag or text as the
// unnamed value of its type ("uint32", "int32", "boolean", "string"). Texts are escaped when the
// document is formatted, so any text reaches the server as it was given.
template <uint32_t NUMBER, typename... Fields>
class FieldRequest : public GameMasterRequest {
public:
    static constinit inline const GameMasterRequestId ID{NUMBER};

    explicit FieldRequest(const Fields&... fields)
        : m_fields(fields...)
    {
    }

    void write(XmlWriter& writer) const override
    {
        GameMasterRequest::write(writer);
        writer.write(ID);
        std::apply([&writer](const auto&... field) { (writer.write(field), ...); }, m_fields);
    }

private:
    std::tuple<Fields...> m_fields;
};

} // namespace client
