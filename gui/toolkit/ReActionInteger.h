#pragma once

#include "gui/toolkit/ReActionGadget.h"

#include <cstdint>
#include <memory>

class ChangeListener;
class Font;

// A field the user types a number into, kept between a minimum and a maximum. It reports to its
// listener when the user ends an edit; a number set by the program reports nothing.
class ReActionInteger : public ReActionGadget {
public:
    // Each throws std::bad_alloc when the object cannot be made.
    ReActionInteger(int32_t number, int32_t minimum, int32_t maximum);
    ReActionInteger(const Font& font, int32_t number, int32_t minimum, int32_t maximum);

    static std::shared_ptr<ReActionInteger> create(int32_t number, int32_t minimum, int32_t maximum);
    static std::shared_ptr<ReActionInteger> create(const Font& font, int32_t number, int32_t minimum, int32_t maximum);

    void setNumber(int32_t number);
    void setMinimum(int32_t minimum);
    void setMaximum(int32_t maximum);
    // 0 when the field cannot be read.
    int32_t getNumber() const;

    // Not owned; null tells nobody.
    void setChangeListener(ChangeListener* listener) noexcept { m_changeListener = listener; }

    // Tells the listener, if any, with the field as the source.
    void gadgetUp(const ButtonState& buttons, const Location& location) override;

private:
    void make(const Font* font, int32_t number, int32_t minimum, int32_t maximum);

    ChangeListener* m_changeListener = nullptr;
};
