#pragma once

#include "gui/toolkit/ChangeListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>
#include <string>

class Font;
class ReActionInteger;

// A caption and an integer field beside it, reporting the field's edits as its own: its
// listener's events have the number as their source.
class ReActionNumber : public ReActionLayout, public ChangeListener {
public:
    // Each throws std::bad_alloc when an object cannot be made.
    ReActionNumber(const std::string& caption, int32_t number, int32_t minimum, int32_t maximum);
    // The font serves the caption and the field.
    ReActionNumber(const std::string& caption, const Font& font, int32_t number, int32_t minimum, int32_t maximum);
    ~ReActionNumber() override;

    static std::shared_ptr<ReActionNumber> create(
        const std::string& caption, int32_t number, int32_t minimum, int32_t maximum);
    static std::shared_ptr<ReActionNumber> create(
        const std::string& caption, const Font& font, int32_t number, int32_t minimum, int32_t maximum);

    int32_t getNumber() const;
    void setNumber(int32_t number);
    void setMinimum(int32_t minimum);
    void setMaximum(int32_t maximum);

    // Not owned; null tells nobody.
    void setChangeListener(ChangeListener* listener) noexcept { m_changeListener = listener; }

    // The field's report, passed on with the number as the source.
    void stateChanged(ChangeEvent& event) override;

private:
    void build(const std::string& caption, const Font* font, int32_t number, int32_t minimum, int32_t maximum);

    ChangeListener* m_changeListener = nullptr;
    std::shared_ptr<ReActionInteger> m_integerField;
};
