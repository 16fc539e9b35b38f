#pragma once

#include "server/requests/GameMasterRequest.h"
#include "foundation/xml/XmlFields.h"

#include <cstddef>
#include <tuple>

// A request whose body is a flat row of fields, given once here in wire order. Every field is 0,
// empty or false until read; a body that fails part way keeps what was read before the failure.
template <typename... Fields>
class FieldRequest : public GameMasterRequest {
public:
    FieldRequest() = default;
    // A request as if read with these values.
    explicit FieldRequest(const Fields&... values)
        : m_fields(values...)
    {
    }

    void read(XmlReader& reader) override
    {
        std::apply([&reader](Fields&... fields) { readFields(reader, fields...); }, m_fields);
    }

protected:
    template <size_t INDEX>
    const auto& field() const
    {
        return std::get<INDEX>(m_fields);
    }

private:
    std::tuple<Fields...> m_fields;
};
