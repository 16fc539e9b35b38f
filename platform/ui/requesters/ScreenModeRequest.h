#pragma once

// The screen-mode requester behind allocAslRequest(ASL_ScreenModeRequest): its settings, the
// choice it keeps, and one run of its window over the display's mode table (see AslRequest.h).

#include "AslRequest.h"

#include <string>

namespace ui {

class ScreenModeRequest {
public:
    explicit ScreenModeRequest(const TagItem* tags);
    ScreenModeRequest(const ScreenModeRequest&) = delete;
    ScreenModeRequest& operator=(const ScreenModeRequest&) = delete;

    ScreenModeRequester* request() noexcept { return &m_public; }
    bool run(const TagItem* tags);

    struct Settings {
        Window* window = nullptr;
        Screen* screen = nullptr;
        std::string title = "Select a screen mode";
        uint32_t initialId;
        bool initialAutoScroll = false;
        bool doAutoScroll = false;
        uint32_t minWidth = 0;
        uint32_t maxWidth = UINT32_MAX;
        uint32_t minHeight = 0;
        uint32_t maxHeight = UINT32_MAX;
        uint32_t minDepth = 0;
        uint32_t maxDepth = UINT32_MAX;
        Hook* filter = nullptr;
    };

private:
    static void apply(const TagItem* tags, Settings& settings);

    ScreenModeRequester m_public;
    Settings m_settings;
};

} // namespace ui
