#pragma once

// The backend without a display, which every GUI test runs on: its surfaces keep what was
// presented to them, its events are the ones a test injects, its desktop has the size it is given.

#include "DisplayBackend.h"

#include <cstdint>
#include <deque>

namespace display {

constexpr DesktopSize HEADLESS_DESKTOP{1280, 1024};

class HeadlessBackend : public DisplayBackend {
public:
    explicit HeadlessBackend(DesktopSize desktop = HEADLESS_DESKTOP) noexcept : m_desktop(desktop) { }

    DesktopSize desktopSize() const override { return m_desktop; }
    // Null when there is no memory for its pixels.
    std::unique_ptr<Surface> openSurface(const ModeInfo& mode, const std::string& title) override;
    int eventDescriptor() const override { return -1; }
    void setWakeUp(std::function<void()> wakeUp) override { m_wakeUp = std::move(wakeUp); }
    void pump() override;
    bool nextEvent(RawEvent& event) override;
    bool hasQueuedEvents() const override { return !m_queued.empty(); }
    // What the surface shows, for the layer to compose in.
    BitMap* surfacePixels(Surface& surface) override;
    void present(Surface& surface, const BitMap& frame, std::span<const Bounds> damage) override;
    std::unique_ptr<BitMap> capture(const Surface& surface) const override;
    // A clipboard of its own.
    std::string clipboardText() const override { return m_clipboard; }
    bool setClipboardText(const std::string& latin1) override
    {
        m_clipboard = latin1;
        return true;
    }

    // The event arrives as if the display had sent it: the next pump reads it. Wakes the layer.
    void inject(const RawEvent& event);
    // Events sent and not yet pumped.
    size_t unreadEvents() const noexcept { return m_sent.size(); }

    // How often the surface was presented, and the damage of the last present.
    static uint64_t presentCount(const Surface& surface) noexcept;
    static const std::vector<Bounds>& lastDamage(const Surface& surface) noexcept;

private:
    DesktopSize m_desktop;
    std::function<void()> m_wakeUp;
    std::deque<RawEvent> m_sent;
    std::deque<RawEvent> m_queued;
    std::string m_clipboard;
};

} // namespace display
