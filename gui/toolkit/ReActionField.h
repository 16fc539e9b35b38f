#pragma once

#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>
#include <string>

class Font;
class ReActionButton;

// A caption and beside it a value the program updates (a treasury, a count, a phase): a label
// and a read-only, unframed, right-justified button in a shrink-wrapped row. The user cannot
// operate it.
class ReActionField : public ReActionLayout {
public:
    // Each throws std::bad_alloc when an object cannot be made.
    explicit ReActionField(const std::string& caption);
    // The font serves the caption and the value.
    ReActionField(const std::string& caption, const Font& font);
    ~ReActionField() override;

    static std::shared_ptr<ReActionField> create(const std::string& caption);
    static std::shared_ptr<ReActionField> create(const std::string& caption, const Font& font);

    void setText(const std::string& text);
    void setInteger(int32_t number);
    void setInteger(long number);
    // The text the value part is sized by, without showing it.
    void setDomainString(const std::string& text);

private:
    void build(const std::string& caption, const Font* font);

    std::shared_ptr<ReActionButton> m_value;
};
