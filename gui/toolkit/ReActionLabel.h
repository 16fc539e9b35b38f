#pragma once

#include "gui/toolkit/ReActionImage.h"

#include <memory>
#include <string>

class Font;

// A caption: a text shown by label.image, in the font given or the platform's own.
class ReActionLabel : public ReActionImage {
public:
    // Each throws std::bad_alloc when the object cannot be made.
    explicit ReActionLabel(const std::string& text);
    ReActionLabel(const std::string& text, const Font& font);

    static std::shared_ptr<ReActionLabel> create(const std::string& text);
    static std::shared_ptr<ReActionLabel> create(const std::string& text, const Font& font);

private:
    void make(const TagItem* tags);
};
