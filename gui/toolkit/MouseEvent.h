#pragma once

#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Location.h"

#include <cstdint>

class Widget;

// A press or click on a widget of the map, handed to its listener for the length of one call.
class MouseEvent {
public:
    static constexpr int32_t PRESSED = 102;
    static constexpr int32_t CLICKED = 103;

    MouseEvent(Widget* source, int32_t kind, const ButtonState& buttons, const Location& location) noexcept
        : m_source(source)
        , m_kind(kind)
        , m_buttons(buttons)
        , m_location(location)
    {
    }
    // No buttons, at (0, 0).
    MouseEvent(Widget* source, int32_t kind) noexcept
        : MouseEvent(source, kind, ButtonState(), Location())
    {
    }

    Widget* getSource() const noexcept { return m_source; }
    int32_t getKind() const noexcept { return m_kind; }
    const ButtonState& getButtonState() const noexcept { return m_buttons; }
    const Location& getLocation() const noexcept { return m_location; }
    // Marks the event handled, for good.
    void consume() noexcept { m_consumed = true; }
    bool isConsumed() const noexcept { return m_consumed; }

private:
    Widget* m_source;
    int32_t m_kind;
    ButtonState m_buttons;
    bool m_consumed = false;
    Location m_location;
};
