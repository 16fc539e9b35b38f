#pragma once

#include "foundation/ids/ReasonId.h"
#include "foundation/xml/XmlReadable.h"
#include "foundation/xml/XmlReader.h"

#include <string_view>

namespace client {

// The base of every response a client reads: why the server refused or ended the request, and
// whether it was accepted. The document's "Id" is read before the kind is known, so a response
// never holds its own number. Until read: reason 1, not accepted.
class GameMasterResponse : public XmlReadable {
public:
    static constexpr std::string_view TYPE = "GameMasterResponse";

    // Reads "ReasonId", then the flag ("boolean"); every kind calls it first, then reads its
    // body. Throws xml_read_error when either is missing, boost::bad_lexical_cast when its text
    // does not convert.
    void read(XmlReader& reader) override;

    bool isAccepted() const noexcept { return m_accepted; }
    const ReasonId& getReasonId() const noexcept { return m_reason; }

protected:
    GameMasterResponse() = default;

private:
    ReasonId m_reason = ReasonId::UNSPECIFIED;
    bool m_accepted = false;
};

} // namespace client
