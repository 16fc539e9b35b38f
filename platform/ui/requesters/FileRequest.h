#pragma once

// The file requester behind allocAslRequest(ASL_FileRequest): its settings, the choice it keeps
// between calls, and one run of its window (see AslRequest.h).

#include "AslRequest.h"

#include <string>

namespace ui {

class FileRequest {
public:
    // The settings of the tags; throws std::bad_alloc.
    explicit FileRequest(const TagItem* tags);
    FileRequest(const FileRequest&) = delete;
    FileRequest& operator=(const FileRequest&) = delete;

    FileRequester* request() noexcept { return &m_public; }
    // One run with the call's tags on top of the settings; true on a choice.
    bool run(const TagItem* tags);

    struct Settings {
        Window* window = nullptr;
        Screen* screen = nullptr;
        std::string title = "Select a file";
        bool saveMode = false;
        bool doPatterns = false;
        bool rejectIcons = false;
    };
    // The choice: host names (the drawer relative to the layer's current directory when not
    // absolute); the pattern in Latin-1.
    struct Choice {
        std::string drawer;
        std::string file;
        std::string pattern = "#?";
    };

private:
    static void apply(const TagItem* tags, Settings& settings, Choice& choice);
    void publish();

    FileRequester m_public{};
    Settings m_settings;
    Choice m_choice;
};

} // namespace ui
