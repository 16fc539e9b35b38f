#pragma once

#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>

// One bit of the process's signal word with the callbacks to run when it arrives. Made only by
// SystemProcess::createSignal, which waits on its bit while the signal lives. Not copied.
class SystemSignal {
public:
    // Takes a free bit of 16 to 31; throws std::bad_alloc when none is free.
    SystemSignal();
    // A bit that is the task's already or that another part allocated (Ctrl-C, a port's bit);
    // never freed here. Throws bad_signal for a bit above 31.
    explicit SystemSignal(uint32_t bit);
    // Frees a bit it took itself, then ends every connection.
    ~SystemSignal();
    SystemSignal(const SystemSignal&) = delete;
    SystemSignal& operator=(const SystemSignal&) = delete;

    int getBit() const noexcept { return m_bit; }
    uint32_t getMask() const noexcept { return m_mask; }

    // The number of the one bit set in mask; throws bad_signal for none or more than one.
    static uint32_t bitOf(uint32_t mask);

    // Sets the bit, so that the wait serves this signal on its next wake-up (at once when it
    // sleeps). Raised twice before it is served, it is served once.
    void raise() const noexcept;
    // Appends a callback after those connected before.
    boost::signals2::connection connect(std::function<void()> callback);
    // Calls every callback in connection order; the wait loop's part. A callback's exception
    // passes out.
    void notify();

private:
    int m_bit;
    uint32_t m_mask;
    bool m_owned;
    boost::signals2::signal<void()> m_callbacks;
};
