/*
 * Pairs a window with the code of what happened to it, for handing to a WindowListener. The window
 * is only pointed to, not owned, and the code is stored unchecked.
 */
#pragma once

#include <cstdint>

class ReActionWindow;

// A window was opened, closed, activated or deactivated.
class WindowEvent {
public:
    static constexpr int32_t OPENED = 300;
    static constexpr int32_t CLOSED = 301;
    static constexpr int32_t ACTIVATED = 302;
    static constexpr int32_t DEACTIVATED = 303;

    WindowEvent(ReActionWindow* window, int32_t code) noexcept
        : m_window(window)
        , m_code(code)
    {
    }

    ReActionWindow* getWindow() const noexcept { return m_window; }
    int32_t getCode() const noexcept { return m_code; }

private:
    ReActionWindow* m_window;
    int32_t m_code;
};
