#pragma once

#include "client/views/ViewRequestKind.h"

#include <string>

namespace client {

// One chat line, as its sender wrote it.
class AddChatTextRequest final : public ViewRequestKind<ViewRequestId::ADD_CHAT_TEXT> {
public:
    const std::string& getText() const { return m_text; }

    // One "string".
    void read(XmlReader& reader) override;

private:
    std::string m_text;
};

} // namespace client
