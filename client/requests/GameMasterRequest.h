#pragma once

#include "foundation/xml/XmlWritable.h"

#include <cstdint>
#include <memory>
#include <string_view>

class ByteBuffer;

namespace client {

// The base of every request a client sends. A request document is the root "Zel" holding, in
// order, "Type" ("GameMasterRequest"), "Id" (the kind's number) and the kind's body.
class GameMasterRequest : public XmlWritable {
public:
    static constexpr std::string_view ROOT = "Zel";
    static constexpr std::string_view TYPE_ELEMENT = "Type";
    static constexpr std::string_view TYPE = "GameMasterRequest";
    // The longest document the server takes in one frame.
    static constexpr uint32_t MAX_DOCUMENT_BYTES = 8192;

    // Appends "Type"; every kind calls it first, then writes its number and body.
    void write(XmlWriter& writer) const override;

    // The whole document of this request, ready to send; the caller owns it.
    std::unique_ptr<ByteBuffer> format() const;

protected:
    GameMasterRequest() = default;
};

} // namespace client
