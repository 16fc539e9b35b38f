#pragma once

#include <functional>

// Whether a dialog of the game's set-up (players or nations) is up. The Waiting dialog does not
// stand over one: it waits until the last has closed and then tells its delay anew.
class SetUpDialogs {
public:
    // Held while a set-up dialog's loop runs.
    class Shown {
    public:
        Shown() noexcept;
        ~Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
    };

    static bool anyShown() noexcept;
    // Called each time the last set-up dialog closes, until the returned watch goes.
    class Watch {
    public:
        explicit Watch(std::function<void()> closed);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        friend class SetUpDialogs;
        std::function<void()> m_closed;
    };
};
